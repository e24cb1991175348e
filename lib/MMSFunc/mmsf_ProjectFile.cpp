/*
 * Packs the data directories and a small info field into one container file, and reads such a file
 * back, for its info alone or with its data. A static pattern map under its own lock ties the sub
 * tag of a file block to the directory it is read from and extracted to. Saving fills the info
 * field, adds a block per listed file and writes the container. Loading checks the container,
 * imports the info block, then swaps in staged directories or hands over to the selected-item
 * loader. The container, the info field and the current file name are state that these operations
 * share.
 */
#include "MMSFunc/mmsf_ProjectFile.h"

#include <string.h>

#include <algorithm>
#include <mutex>
#include <new>

#include "FileCache/MBDFFileBlock.h"
#include "FileCache/MBDFTopBlock.h"
#include "FileCache/ReplacingFileWriter.h"
#include "MMS/IField.h"
#include "MMSFunc/FieldFactory.h"
#include "MMSFunc/LoadItemSelector.h"
#include "MMSFunc/MBDFMMSFieldBlock.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/ProductIdentity.h"
#include "MMSFunc/SelectedItemLoader.h"
#include "MMSFunc/mmsf_InfoField_p.h"
#include "MMSFunc/mmsf_ListFileName.h"
#include "MMSFunc/mmsf_Shared_p.h"
#include "fsw/fsw.h"
#include "fsw/oswrap_localtime.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

namespace {

// Comes from readProjectFile when the loader turns the file down. unpackCore tests just for a
// negative result and answers MMSFUNC_E_GENERAL, so a caller of unpack does not see this code.
constexpr kerr_t kRefusedByLoader = (kerr_t)0x80000004;
// What the observer is told.
constexpr unsigned int kReportUnreadable = 0x80000004;
// Covers a foreign file type or product, an invalid container, a missing info block and a file
// name that a full load refuses. The return code tells these cases apart, the observer's code does
// not.
constexpr unsigned int kReportWrongKind = 0x80000003;
constexpr unsigned int kReportFailed = 0x80000000;

constexpr FILECACHE::IMBDFObserver::ProgressType kReading = FILECACHE::IMBDFObserver::PROGRESS_READ;
constexpr FILECACHE::IMBDFObserver::ProgressType kWriting = FILECACHE::IMBDFObserver::PROGRESS_WRITE;
constexpr int kCompression = 6;
// Names and data of the file blocks are stored as they are.
constexpr unsigned char kNameMask = 0x00;
constexpr unsigned int kCopyChunk = 64 * 1024;
// Set on the current file while flushToFile works on it. The attributes read before are written
// back whole at the end, so a bit that was set already stays set.
constexpr uint32_t kAttributeMark = 0x08;

// Fixed suffixes rather than unique names: the next full load finds what an interrupted one left
// behind and removes it before it starts.
const char kStaging[] = ".rv8load";
const char kRetired[] = ".rv8old";

// A function-local static is built on first use, so the lock is ready even when a pattern is
// registered during the static initialisation of another translation unit.
std::mutex& patternLock() {
    static std::mutex lock;
    return lock;
}

// Touch the map only with patternLock held. Code that walks the patterns works on the copy from
// unpackPatterns instead.
ProjectFile::UnpackPatternMap& patternMap() {
    static ProjectFile::UnpackPatternMap map;
    return map;
}

// One factory serves every ProjectFile object, so making, resetting and destroying an info field
// are serialised here, across objects as well.
std::mutex& projectFactoryLock() {
    static std::mutex lock;
    return lock;
}

// Tells whether a write came to its end: the container answers 0 also when
// its stop flag ended the write and nothing was written.
class WriteWatch : public FILECACHE::IMBDFObserver {
public:
    explicit WriteWatch(FILECACHE::IMBDFObserver& inner) : m_Inner(inner) {}
    void onMBDFProgressChanged(ProgressType type, unsigned current, unsigned total, const char* path,
                               const char* message, bool finished) override {
        // A finish without a message counts as complete; only the text "Aborted." does not. The
        // comparison is exact, so this literal must stay the same as the message the container
        // sends when it is stopped.
        if (finished && (message == nullptr || strcmp(message, "Aborted.") != 0)) completed = true;
        m_Inner.onMBDFProgressChanged(type, current, total, path, message, finished);
    }
    // An error leaves completed as it is. If no finish follows, writeProjectFile fails even when
    // writeAll returned a good code.
    void onMBDFErrorOccurred(ProgressType type, const char* path, unsigned code) override {
        m_Inner.onMBDFErrorOccurred(type, path, code);
    }
    bool completed = false;

private:
    FILECACHE::IMBDFObserver& m_Inner;
};

// Tells whether the observer has heard how a job ended: its finish or an
// error.
class EndWatch : public FILECACHE::IMBDFObserver {
public:
    explicit EndWatch(FILECACHE::IMBDFObserver& inner) : m_Inner(inner) {}
    void onMBDFProgressChanged(ProgressType type, unsigned current, unsigned total, const char* path,
                               const char* message, bool finished) override {
        // An aborted finish counts too: the question here is whether the observer has heard of an
        // end, not whether the job went well.
        if (finished) told = true;
        m_Inner.onMBDFProgressChanged(type, current, total, path, message, finished);
    }
    void onMBDFErrorOccurred(ProgressType type, const char* path, unsigned code) override {
        told = true;
        m_Inner.onMBDFErrorOccurred(type, path, code);
    }
    // Read by packCore after a failed save, to send an error only when none has gone out. During a
    // save the calls run from WriteWatch through this class to the caller's observer.
    bool told = false;

private:
    FILECACHE::IMBDFObserver& m_Inner;
};

// Any failure to read the attributes counts as absent, not just a missing entry.
bool pathExists(const std::string& path) {
    uint32_t attribute = 0;
    return fsw_getAttribute(&attribute, path.c_str()) == FSW_OK;
}

// A name that a full load may write: one plain entry directly in its
// directory, as the writer packs them.
bool isExtractableName(const std::string& name, const std::string& directory) {
    // A std::string can hold a zero byte in its middle, while c_str() users stop there: a name of
    // "a", zero, "b" would be checked as three characters but written as "a". Separators are
    // refused because a name with one would land in another directory.
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos ||
        name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    // The joined path itself is thrown away; what counts is that joinPath accepts the pair.
    std::string joined;
    return ListFileName::joinPath(joined, directory, name) == MMSFUNC_OK;
}

// The hidden folder beside dir that ends in suffix.
std::string besidePath(const std::string& dir, const char* suffix) {
    // For "/data/Current/" and ".rv8load" the trailing slash goes first, then the name is split at
    // the last slash, giving "/data/.Current.rv8load". Staying in the same parent lets extractAll
    // swap directories by renaming instead of copying.
    std::string trimmed = dir;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const std::string::size_type slash = trimmed.rfind('/');
    if (slash == std::string::npos) return "." + trimmed + suffix;
    return trimmed.substr(0, slash + 1) + "." + trimmed.substr(slash + 1) + suffix;
}

void removeTree(const std::string& path) {
    if (pathExists(path)) (void)FILECACHE::FileAccessor::remove(path.c_str(), true);
}

// One data directory during a full load: filled in its staging folder, then
// swapped in for the directory, whose old content goes with the retired
// folder.
struct Staged {
    std::string dir;
    std::string stage;
    std::string retired;
    // Whether the directory existed before the swap. Without it there is no retired folder, and
    // going back must not try to rename one.
    bool hadDir = false;
    // Set after both renames of this directory have worked. The way back skips entries without it,
    // because their directory was never replaced or has been put back already.
    bool swapped = false;
};

}  // namespace

const char* const ProjectFile::ADDR_PRODUCTSERIESNAME = "Info/ProductName";
const char* const ProjectFile::ADDR_PRODUCTSUBNAME = "Info/ProductSubName";
const char* const ProjectFile::ADDR_COMMENT = "Info/Comment";
const char* const ProjectFile::ADDR_OWNERNAME = "Info/OwnerName";
const char* const ProjectFile::ADDR_TIMESTAMP_YEAR = "Info/TimeStamp/Year";
const char* const ProjectFile::ADDR_TIMESTAMP_MONTH = "Info/TimeStamp/Month";
const char* const ProjectFile::ADDR_TIMESTAMP_DAY = "Info/TimeStamp/Day";
const char* const ProjectFile::ADDR_TIMESTAMP_HOUR = "Info/TimeStamp/Hour";
const char* const ProjectFile::ADDR_TIMESTAMP_MINUTE = "Info/TimeStamp/Minute";
const char* const ProjectFile::ADDR_TIMESTAMP_SECOND = "Info/TimeStamp/Second";
const char* const ProjectFile::FILE_TYPE = "ProjectFile";
// The sub tag by which readInfoBlock and flushToFile find the info block. It is stored in the
// file, so another value here would make existing project files answer kOtherFile.
const char* const ProjectFile::PROJECT_BLOCK = "Project";
const char* const ProjectFile::EXTENSION = "rv8f";
const char* const ProjectFile::EXTENSION_KR = "krf";
// A second product name that readProjectFile accepts beside the series name; validateProjectFile
// takes the series name alone.
const char* const ProjectFile::PRODUCT_KR = "KR";

FieldFactory& ProjectFile::m_ProjectInfoFactory() {
    static FieldFactory factory("ProjectInfo", "mms_ProjectInfo.xml", nullptr);
    return factory;
}

// The info field may come back null. The object still exists then, and the methods that need the
// field answer kNoInfo.
ProjectFile::ProjectFile() : m_Collection(nullptr), m_ProjectInfo(nullptr), m_InfoChanged(0) {
    (void)FILECACHE::MBDFTopBlock::useThisBlock();
    (void)FILECACHE::MBDFEndBlock::useThisBlock();
    (void)FILECACHE::MBDFFileBlock::useThisBlock();
    (void)MBDFMMSFieldBlock::useThisBlock();
    {
        // The inner scope releases the factory lock before the patterns are registered, so it is
        // not held while patternLock is taken.
        std::lock_guard<std::mutex> hold(projectFactoryLock());
        m_ProjectInfo = m_ProjectInfoFactory().createInstance("Root", nullptr, false);
    }
    (void)addUnpackPatternsToProjectFile();
    (void)addLoadItemSelector();
}

ProjectFile::~ProjectFile() {
    // The field goes back to the factory that made it, under the same lock as its creation. Null
    // means that creation failed and there is nothing to return.
    if (m_ProjectInfo != nullptr) {
        std::lock_guard<std::mutex> hold(projectFactoryLock());
        (void)m_ProjectInfoFactory().destroyInstance(m_ProjectInfo);
    }
}

// ---- set-up and patterns ----

kerr_t ProjectFile::initialize(FieldCollection& collection, const char* directory) {
    // Works once per object: a second call is refused and changes nothing, so the collection and
    // directory stay fixed. A null directory becomes an empty one.
    if (m_Collection != nullptr) return kArgument;
    m_Collection = &collection;
    m_Directory = directory != nullptr ? directory : "";
    m_FileName.clear();
    m_InfoChanged = 0;
    return MMSFUNC_OK;
}

kerr_t ProjectFile::addUnpackPattern(const std::string& key, const std::string& directory) {
    if (key.empty()) return MMSFUNC_E_GENERAL;
    std::lock_guard<std::mutex> hold(patternLock());
    // A key that exists already gets the new directory, which is how a moved data path reaches the
    // map.
    patternMap()[key] = directory;
    return MMSFUNC_OK;
}

void ProjectFile::removeUnpackPattern(const std::string& key) {
    std::lock_guard<std::mutex> hold(patternLock());
    patternMap().erase(key);
}

ProjectFile::UnpackPatternMap ProjectFile::unpackPatterns() {
    std::lock_guard<std::mutex> hold(patternLock());
    // The copy is made before the guard lets go of the lock. A save or load therefore walks a
    // fixed set of patterns, even if another thread changes the map meanwhile.
    return patternMap();
}

kerr_t addUnpackPatternsToProjectFile() {
    struct Row {
        const char* key;
        DataDirId id;
        const char* below;
    };
    // The keys are also the sub tags written into project files: a block whose key is no longer
    // listed is skipped by a full load. Banks share a base directory, so with a library path of
    // "/user/Library" the key "Library:A" gets "/user/Library/BankA" and "Library:B" gets
    // "/user/Library/BankB".
    static const Row rows[] = {
        {"Current", DATA_DIR_CURRENT, ""},          {"SceneList", DATA_DIR_CURRENT_LIST, ""},
        {"Scene:A", DATA_DIR_SCENE_LIST, "/BankA"}, {"Scene:B", DATA_DIR_SCENE_LIST, "/BankB"},
        {"Library:A", DATA_DIR_LIBRARY, "/BankA"},  {"Library:B", DATA_DIR_LIBRARY, "/BankB"},
        {"Library:DNT", DATA_DIR_LIBRARY, "/Dante"},
    };
    for (const Row& row : rows) {
        // The folders of the identity registered now: a project file made
        // after the user data path moved (another identity, a new data
        // folder) saves and loads the new folders. Without a data path the
        // key has no folder: a pattern below "" would name a folder at the
        // file system's root, and the one before is no longer this data.
        const std::string base = dataPath(row.id);
        if (base.empty()) ProjectFile::removeUnpackPattern(row.key);
        else (void)ProjectFile::addUnpackPattern(row.key, base + row.below);
    }
    return MMSFUNC_OK;
}

// ---- helpers ----

bool ProjectFile::joinName(std::string& path, const char* name) const {
    // File names from callers pass through here before they reach the file system. Null and empty
    // are refused first, since an empty name would stand for the directory itself.
    if (name == nullptr || name[0] == '\0') return false;
    return ListFileName::joinPath(path, m_Directory, name) == MMSFUNC_OK;
}

// Puts the defaults back into the info field. Saving and reading both start with this, so that no
// value of the project handled before shows up in the next one.
kerr_t ProjectFile::resetInfo() {
    if (m_ProjectInfo == nullptr) return kNoInfo;
    std::lock_guard<std::mutex> hold(projectFactoryLock());
    return m_ProjectInfoFactory().copyDefPrm(m_ProjectInfo, nullptr, nullptr) < 0 ? MMSFUNC_E_GENERAL : MMSFUNC_OK;
}

bool ProjectFile::isDirty(unsigned int, bool clear) {
    // Answers the state from before the clearing, so a caller can ask and reset in one call. The
    // first argument is ignored.
    const bool dirty = m_InfoChanged != 0;
    if (clear) m_InfoChanged = 0;
    return dirty;
}

// ---- info parameters ----

kerr_t ProjectFile::getInfoPrm(const char* path, const unsigned int* indices, unsigned int count, KVariant& value,
                               unsigned int) const {
    if (m_ProjectInfo == nullptr) return kNoInfo;
    if (path == nullptr) return MMSFUNC_E_GENERAL;
    MMSAddress address(m_ProjectInfo, nullptr, path);
    if (!address.isResolved() || address.setChVector(indices, count) < 0) return MMSFUNC_E_GENERAL;
    kerr_t status = 0;
    // The value is assigned before the status is looked at, so on a failure the caller's variable
    // may have changed and must not be used.
    value = address.getValue(&status);
    return status < 0 ? MMSFUNC_E_GENERAL : MMSFUNC_OK;
}

kerr_t ProjectFile::setInfoPrm(const char* path, const unsigned int* indices, unsigned int count,
                               const KVariant& value, unsigned int source) {
    if (m_ProjectInfo == nullptr) return kNoInfo;
    if (path == nullptr) return MMSFUNC_E_GENERAL;
    MMSAddress address(m_ProjectInfo, nullptr, path);
    if (!address.isResolved() || address.setChVector(indices, count) < 0) return MMSFUNC_E_GENERAL;
    if (address.setValue(value, 0, 1, 0, 0, source) < 0) return MMSFUNC_E_GENERAL;
    // Raised by each accepted write, also when the value is the same as before. A save writes its
    // own entries through here too, which is why packCore clears the mark at its end.
    m_InfoChanged = 1;
    return MMSFUNC_OK;
}

kerr_t ProjectFile::setInfoStringPrm(const char* path, const unsigned int* indices, unsigned int count,
                                     const char* text, unsigned int source) {
    return setInfoPrm(path, indices, count, infofield::stringValue(text), source);
}

// Answers OK as soon as the info field exists: a stamp part that cannot be read is seen by
// readStamp alone, through the result of the callback.
kerr_t ProjectFile::dateTime(FILECACHE::FileAccessor::DateTime& out, bool local) const {
    if (m_ProjectInfo == nullptr) return kNoInfo;
    const char* const paths[6] = {ADDR_TIMESTAMP_YEAR, ADDR_TIMESTAMP_MONTH,  ADDR_TIMESTAMP_DAY,
                                  ADDR_TIMESTAMP_HOUR, ADDR_TIMESTAMP_MINUTE, ADDR_TIMESTAMP_SECOND};
    infofield::readStamp(
        paths, [this](const char* path, KVariant& value) { return getInfoPrm(path, nullptr, 0, value, 0); }, local, out);
    return MMSFUNC_OK;
}

// ---- listing ----

kerr_t ProjectFile::addItem(const std::string& path, ItemList& list) {
    // Adds pairs of directory and name to the list. A path to a plain file becomes one pair with
    // an empty directory and the whole path as its name; a directory gives one pair per entry,
    // without going down into subdirectories.
    if (path.empty()) return MMSFUNC_E_GENERAL;
    const std::string::size_type slash = path.rfind('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    // The self and parent entries are passed over as a success, so a caller need not filter them
    // out.
    if (last == "." || last == "..") return MMSFUNC_OK;
    uint32_t attribute = 0;
    if (fsw_getAttribute(&attribute, path.c_str()) != FSW_OK) {
        K_LOG("[E] ProjectFile::addItem - cannot read a file attribution! [%s]\n", path.c_str());
        return MMSFUNC_E_GENERAL;
    }
    if ((attribute & FSW_A_DIRECTORY) == 0) {
        list.emplace_back(std::string(), path);
        return MMSFUNC_OK;
    }
    fsw_DirHandle dir = nullptr;
    if (fsw_openDir(&dir, path.c_str()) != FSW_OK) {
        K_LOG("[E] ProjectFile::addItem - cannot open a directory! [%s]\n", path.c_str());
        return MMSFUNC_E_GENERAL;
    }
    std::vector<std::string> names;
    for (;;) {
        // Each entry takes two calls, first its size and then its name. The end of the directory
        // may be reported by either, so both are tested for FSW_E_NOENT.
        uint32_t size = 0;
        kerr_t rc = fsw_readDirSize(dir, &size);
        if (rc == FSW_E_NOENT) break;
        if (rc != FSW_OK || size == 0) {
            K_LOG("[E] ProjectFile::addItem - cannot get a directory entry size!\n");
            (void)fsw_closeDir(dir);
            return MMSFUNC_E_GENERAL;
        }
        // One byte more than asked for, all zero: the name is terminated even when the call fills
        // the whole size without a terminator.
        std::vector<char> name(size + 1, '\0');
        rc = fsw_readDir(dir, name.data(), size);
        if (rc == FSW_E_NOENT) break;
        if (rc != FSW_OK) {
            K_LOG("[E] ProjectFile::addItem - cannot read a directory entry! [%s]\n", path.c_str());
            break;
        }
        const std::string entry = name.data();
        if (entry == "." || entry == "..") continue;
        names.push_back(entry);
    }
    if (fsw_closeDir(dir) != FSW_OK) {
        K_LOG("[E] ProjectFile::addItem - cannot close a directory! [%s]\n", path.c_str());
        return MMSFUNC_E_GENERAL;
    }
    // The same content gives the same file.
    std::sort(names.begin(), names.end());
    for (const std::string& entry : names) {
        // Compares the name alone, not the directory. writeProjectFile starts a new list for each
        // pattern, so files of the same name in two banks are both packed.
        bool listed = false;
        for (const auto& item : list)
            if (item.second == entry) listed = true;
        if (!listed) list.emplace_back(path, entry);
    }
    return MMSFUNC_OK;
}

// ---- save ----

kerr_t ProjectFile::pack(const char* fileName, const char* comment, const char* owner, volatile bool* stop,
                         FILECACHE::IMBDFObserver* observer, unsigned int source, unsigned int readSource) {
    if (fileName == nullptr || !isValid()) return kArgument;
    return packCore(fileName, comment, owner, stop, observer, source, readSource);
}

kerr_t ProjectFile::packCore(const char* fileName, const char* comment, const char* owner, volatile bool* stop,
                             FILECACHE::IMBDFObserver* observer, unsigned int source, unsigned int readSource) {
    // Nothing is written to disk until the info field is complete: defaults first, then the time,
    // the names and texts, then the stamp. The first step that fails turns the later ones off
    // through ok.
    bool ok = resetInfo() == MMSFUNC_OK;
    // The stamp is stored in UTC; dateTime can be asked for local time when it is read. These
    // start values are never stored if the clock cannot be read, because ok is false then.
    unsigned int t[6] = {2000, 1, 1, 0, 0, 0};
    if (ok) ok = getUtcDateTime(&t[0], &t[1], &t[2], &t[3], &t[4], &t[5]) >= 0;
    if (ok) {
        ok = setInfoStringPrm(ADDR_PRODUCTSERIESNAME, nullptr, 0, productSeriesName(), source) >= 0 &&
             setInfoStringPrm(ADDR_PRODUCTSUBNAME, nullptr, 0, productName(), source) >= 0 &&
             setInfoStringPrm(ADDR_COMMENT, nullptr, 0, comment, source) >= 0 &&
             setInfoStringPrm(ADDR_OWNERNAME, nullptr, 0, owner, source) >= 0;
        const char* const stamps[6] = {ADDR_TIMESTAMP_YEAR, ADDR_TIMESTAMP_MONTH,  ADDR_TIMESTAMP_DAY,
                                       ADDR_TIMESTAMP_HOUR, ADDR_TIMESTAMP_MINUTE, ADDR_TIMESTAMP_SECOND};
        for (unsigned int i = 0; ok && i < 6; ++i) ok = setInfoPrm(stamps[i], nullptr, 0, KVariant(t[i]), source) >= 0;
    }
    FILECACHE::DummyMBDFObserver dummy;
    // Wraps the caller's observer, or the dummy, so that the failure branch knows whether an end
    // was reported.
    EndWatch watch(observer != nullptr ? *observer : dummy);
    if (ok) ok = writeProjectFile(fileName, stop, &watch) >= 0;
    if (!ok) {
        // A save that failed before its container was written (a data folder
        // that cannot be listed, a file that cannot be packed) has told the
        // observer nothing, and whoever waits for its end would wait on.
        if (!watch.told) {
            std::string path;
            watch.onMBDFErrorOccurred(kWriting, joinName(path, fileName) ? path.c_str() : fileName, kReportFailed);
        }
        // The write replaces a file only when complete: nothing new is left,
        // and a file of that name that was there before stays. Its info is
        // read back whole: a stop asked for the save, not for this read.
        if (!m_FileName.empty()) (void)readProjectFile(m_FileName.c_str(), false, nullptr, observer, nullptr, readSource);
        else (void)m_Container.clear();
        return MMSFUNC_E_GENERAL;
    }
    // Saving under another name replaces the project rather than adding a copy: with "A" current
    // and "B" given, B is written completely, then A is removed and B becomes current. The order
    // matters, since removing A first would leave no file if the write failed. A failed removal
    // does not fail the save.
    if (!m_FileName.empty() && m_FileName != fileName) (void)removeProjectFile(m_FileName.c_str());
    m_FileName = fileName;
    m_InfoChanged = 0;
    return MMSFUNC_OK;
}

kerr_t ProjectFile::writeProjectFile(const char* fileName, volatile bool* stop, FILECACHE::IMBDFObserver* observer) {
    if (!isValid()) return kArgument;
    if (m_ProjectInfo == nullptr) return kNoInfo;
    if (fileName == nullptr || fileName[0] == '\0') return kArgument;
    std::string path;
    if (!joinName(path, fileName)) {
        K_LOG("[E] ProjectFile::writeProjectFile - refused file name [%s]!\n", fileName);
        return MMSFUNC_E_GENERAL;
    }
    FILECACHE::DummyMBDFObserver dummy;
    FILECACHE::IMBDFObserver& obs = observer != nullptr ? *observer : dummy;

    unsigned char uuid[16];
    // Made anew for each write, so saving the same project twice gives two different identifiers.
    makeUuid(uuid, sizeof uuid);
    if (m_Container.initialize(FILE_TYPE, productSeriesName(), productVersion(), uuid, sizeof uuid) < 0)
        return MMSFUNC_E_GENERAL;
    // Blocks are appended at the tail, so the info block added first comes before the file blocks.
    const int tail = (int)FILECACHE::MBDF::BLOCKINDEX_TAIL;
    {
        MBDFMMSFieldBlock block;
        if (block.initialize(PROJECT_BLOCK, m_ProjectInfo, nullptr) < 0 ||
            insertMMSFieldBlock(m_Container, tail, block) < 0) {
            K_LOG("[E] ProjectFile::writeProjectFile - cannot add [%s] block!\n", PROJECT_BLOCK);
            return MMSFUNC_E_GENERAL;
        }
    }
    // Stays set once raised. The loop goes on after a failure to find out whether a file has
    // vanished, which has its own return code.
    bool failed = false;
    for (const auto& pattern : unpackPatterns()) {
        ItemList items;
        if (addItem(pattern.second, items) < 0) failed = true;
        for (const auto& item : items) {
            FILECACHE::MBDFFileBlock block;
            const bool made = block.initialize(pattern.first.c_str(), false, item.first.c_str(), item.second.c_str(),
                                               false, kCompression, kNameMask, nullptr) >= 0 &&
                              m_Container.insertBlock(FILECACHE::MBDF::BLOCKINDEX_TAIL, block) >= 0;
            if (!made) {
                K_LOG("[E] ProjectFile::writeProjectFile - cannot add [%s] block!\n", item.second.c_str());
                failed = true;
            }
            // Also runs for the items after the first failed one, as the flag stays set. A file
            // that is gone ends the save at once with kVanished; one that exists but could not be
            // packed lets the loop go on to the refusal below.
            if (failed) {
                const std::string file = FILECACHE::MBDF::makeFullPath(item.first.c_str(), item.second.c_str());
                if (!pathExists(file)) {
                    obs.onMBDFErrorOccurred(kReading, file.c_str(), kReportUnreadable);
                    return kVanished;
                }
            }
        }
    }
    // A project that lacks a file is not written over a file of that name.
    if (failed) return MMSFUNC_E_GENERAL;
    WriteWatch watch(obs);
    // Both tests are needed: a negative code is an error, and a good code without a completed
    // finish is a stopped write.
    if (m_Container.writeAll(path.c_str(), stop, &watch) < 0 || !watch.completed) return MMSFUNC_E_GENERAL;
    return MMSFUNC_OK;
}

// ---- load ----

kerr_t ProjectFile::unpack(const char* fileName, volatile bool* stop, FILECACHE::IMBDFObserver* observer,
                           const LoadItemSelector* selector, unsigned int source) {
    if (fileName == nullptr || !isValid()) return kArgument;
    return unpackCore(fileName, stop, observer, selector, source);
}

kerr_t ProjectFile::unpackCore(const char* fileName, volatile bool* stop, FILECACHE::IMBDFObserver* observer,
                               const LoadItemSelector* selector, unsigned int source) {
    // The name becomes current before the file is read, and it stays current when the read fails.
    m_FileName = fileName != nullptr ? fileName : "";
    return readProjectFile(fileName, true, stop, observer, selector, source) < 0 ? MMSFUNC_E_GENERAL : MMSFUNC_OK;
}

// Takes over the name and the info of a file but leaves the data directories alone, because load
// is false.
kerr_t ProjectFile::importFromFile(const char* fileName) {
    if (fileName == nullptr) return MMSFUNC_E_GENERAL;
    m_FileName = fileName;
    return readProjectFile(fileName, false, nullptr, nullptr, nullptr, 0) < 0 ? MMSFUNC_E_GENERAL : MMSFUNC_OK;
}

// The first field block with the project sub tag decides. Without one the answer is kOtherFile; a
// block that is there but cannot be reset, cached or imported gives kVanished.
kerr_t ProjectFile::readInfoBlock(FILECACHE::FileAccessor& accessor, unsigned int source) {
    for (FILECACHE::MBDF::iterator it = m_Container.begin(); it != m_Container.end(); ++it) {
        MBDFMMSFieldBlock* block = findMMSFieldBlock(m_Container, it);
        if (block == nullptr || block->blockSubTag() != PROJECT_BLOCK) continue;
        // Defaults go in before the import, so a parameter the block does not carry keeps its
        // default instead of the value of the last project.
        bool ok = resetInfo() == MMSFUNC_OK && m_Container.cacheBlock(it, &accessor) >= 0 && block->data() != nullptr;
        if (ok)
            ok = m_ProjectInfo->importData(block->data(), block->dataSize(false), nullptr, 0, nullptr, nullptr, 0,
                                           nullptr, 0, (unsigned char)(source & 0xFF), 1, kImportNotify, 0,
                                           nullptr) >= 0;
        // Runs after a failed import as well, so the cached data do not stay in memory. The import
        // must be finished by then, as it reads from the block's buffer.
        if (m_Container.uncacheBlock(it) < 0) ok = false;
        return ok ? MMSFUNC_OK : kVanished;
    }
    return kOtherFile;
}

// Common to reading the info alone and loading the data, which load selects. The steps run from
// checks to changes: name, container, file kind, the loader's consent, info field, and the data
// directories last. A failure before the last step leaves the directories as they were, and the
// container is cleared so that it does not describe a refused file.
kerr_t ProjectFile::readProjectFile(const char* fileName, bool load, volatile bool* stop,
                                    FILECACHE::IMBDFObserver* observer, const LoadItemSelector* selector,
                                    unsigned int source) {
    if (!isValid()) return kArgument;
    if (m_ProjectInfo == nullptr) return kNoInfo;
    if (fileName == nullptr || fileName[0] == '\0') return kArgument;
    FILECACHE::DummyMBDFObserver dummy;
    FILECACHE::IMBDFObserver& obs = observer != nullptr ? *observer : dummy;
    std::string path;
    if (!joinName(path, fileName)) {
        K_LOG("[E] ProjectFile::readProjectFile - refused file name [%s]!\n", fileName);
        obs.onMBDFErrorOccurred(kReading, fileName, kReportUnreadable);
        (void)m_Container.clear();
        return kVanished;
    }
    // Kept open until the function returns, because cacheBlock fetches block data through it
    // later.
    FILECACHE::FileAccessor accessor;
    if (m_Container.readAll(path.c_str(), false, stop, observer) < 0 ||
        accessor.open(path.c_str(), FILECACHE::FileAccessor::OPEN_READ) < 0) {
        obs.onMBDFErrorOccurred(kReading, path.c_str(), kReportUnreadable);
        (void)m_Container.clear();
        return kVanished;
    }
    // Asked before isValid, so a file of another kind answers kOtherFile even if its container is
    // damaged too.
    if (!m_Container.isSameFileType(FILE_TYPE) ||
        !(m_Container.isSameProductName(productSeriesName()) || m_Container.isSameProductName(PRODUCT_KR))) {
        obs.onMBDFErrorOccurred(kReading, path.c_str(), kReportWrongKind);
        (void)m_Container.clear();
        return kOtherFile;
    }
    if (!m_Container.isValid()) {
        obs.onMBDFErrorOccurred(kReading, path.c_str(), kReportWrongKind);
        (void)m_Container.clear();
        return kInvalidContainer;
    }
    // Null without a selector, and also when no loader is registered; a load then goes on to
    // extract everything.
    SelectedItemLoader* loader = selector != nullptr ? SelectedItemLoader::getInstance() : nullptr;
    if (load && loader != nullptr) {
        // The loader works from its own static map, which must hold the current directories before
        // its check starts. A refusal comes before readInfoBlock, so the info field still has its
        // former values.
        SelectedItemLoader::m_UnpackPatternMap = unpackPatterns();
        if (!loader->checkForExecutable(m_Container, observer, *selector, stop)) {
            (void)m_Container.clear();
            return kRefusedByLoader;
        }
    }
    const kerr_t info = readInfoBlock(accessor, source);
    if (info < 0) {
        obs.onMBDFErrorOccurred(kReading, path.c_str(), info == kOtherFile ? kReportWrongKind : kReportUnreadable);
        (void)m_Container.clear();
        return info;
    }
    if (!load) return MMSFUNC_OK;
    if (loader != nullptr)
        return loader->loadProject(path, &accessor, m_Container, stop, observer, *selector, source) < 0
                   ? MMSFUNC_E_GENERAL
                   : MMSFUNC_OK;
    return extractAll(path, accessor, stop, obs);
}

kerr_t ProjectFile::extractAll(const std::string& projectPath, FILECACHE::FileAccessor& accessor,
                               volatile bool* stop, FILECACHE::IMBDFObserver& obs) {
    // One copy serves the check, the staging and the extraction, so the three agree on the
    // directories even if the map changes during the load.
    const UnpackPatternMap patterns = unpackPatterns();
    // Every name first: a file whose blocks could not all be written where
    // they belong changes nothing.
    for (FILECACHE::MBDF::iterator it = m_Container.begin(); it != m_Container.end(); ++it) {
        // Null for a block that holds no file, such as the info block. Blocks with an unknown sub
        // tag are skipped both here and in the extraction below, so exactly the checked ones are
        // written.
        FILECACHE::MBDFFileBlock* block = m_Container.fileBlockPtr(it);
        if (block == nullptr) continue;
        const UnpackPatternMap::const_iterator pattern = patterns.find(block->blockSubTag());
        if (pattern == patterns.end()) continue;
        const std::string name = block->fileName();
        if (block->isDir() || !isExtractableName(name, pattern->second)) {
            K_LOG("[E] ProjectFile::readProjectFile - refused file name [%s] in [%s]!\n", name.c_str(),
                  projectPath.c_str());
            obs.onMBDFErrorOccurred(kReading, projectPath.c_str(), kReportWrongKind);
            return MMSFUNC_E_GENERAL;
        }
    }
    // One staging folder per data directory, beside it.
    std::map<std::string, Staged> staged;
    // Captures the map by reference, so it also removes staging folders that are entered after
    // this point.
    auto discard = [&staged]() {
        for (auto& entry : staged) removeTree(entry.second.stage);
    };
    for (const auto& pattern : patterns) {
        // Two keys may name the same directory. They share one staging folder, as a second swap
        // would push out what the first had just put in place.
        if (staged.count(pattern.second) != 0) continue;
        Staged s;
        s.dir = pattern.second;
        s.stage = besidePath(pattern.second, kStaging);
        s.retired = besidePath(pattern.second, kRetired);
        // Left over by a load that did not end.
        removeTree(s.stage);
        removeTree(s.retired);
        // Made for each directory, also when the file has no block for it. Such a directory is
        // swapped for an empty one: after a full load the data are those of the project file and
        // nothing older.
        if (FILECACHE::FileAccessor::makeDir(s.stage.c_str()) < 0) {
            K_LOG("[E] ProjectFile::readProjectFile - cannot make [%s]!\n", s.stage.c_str());
            staged.emplace(pattern.second, s);
            discard();
            return MMSFUNC_E_GENERAL;
        }
        staged.emplace(pattern.second, s);
    }

    const unsigned int total = m_Container.blockNum();
    // Counts skipped blocks too, as the step sits in the loop header. With the info block first,
    // the first file is reported as 1.
    unsigned int count = 0;
    bool failed = false;
    for (FILECACHE::MBDF::iterator it = m_Container.begin(); it != m_Container.end(); ++it, ++count) {
        FILECACHE::MBDFFileBlock* block = m_Container.fileBlockPtr(it);
        if (block == nullptr) continue;
        const UnpackPatternMap::const_iterator pattern = patterns.find(block->blockSubTag());
        if (pattern == patterns.end()) continue;
        const std::string target = FILECACHE::MBDF::makeFullPath(pattern->second.c_str(), block->fileName().c_str());
        // The data directories are untouched so far, so dropping the staging folders undoes
        // everything. A stop returns OK, and the caller learns of it from the "Aborted." finish.
        // The flag is not asked again after this loop, so a swap that has begun runs to its end.
        if (FILECACHE::MBDF::checkStopFlag(stop)) {
            discard();
            obs.onMBDFProgressChanged(kReading, count, total, target.c_str(), "Aborted.", true);
            return MMSFUNC_OK;
        }
        obs.onMBDFProgressChanged(kReading, count, total, target.c_str(), "Extracting files...", false);
        bool ok = m_Container.cacheBlock(it, &accessor) >= 0;
        // Goes into the staging folder, although the progress messages name the final path in
        // target.
        if (ok) ok = block->exportFile(staged[pattern->second].stage.c_str()) >= 0;
        if (m_Container.uncacheBlock(it) < 0) ok = false;
        if (!ok) {
            // If the project file itself is gone, further blocks cannot be read and the load ends
            // at once. Any other failure lets the loop go on, but the swap below is then left out.
            if (!pathExists(projectPath)) {
                discard();
                obs.onMBDFErrorOccurred(kReading, projectPath.c_str(), kReportUnreadable);
                return kVanished;
            }
            K_LOG("[E] ProjectFile::readProjectFile - cannot extract [%s]!\n", target.c_str());
            failed = true;
        }
    }
    if (!failed) {
        for (auto& entry : staged) {
            Staged& s = entry.second;
            // Two renames per directory: the old one steps aside to the retired name, then the
            // staged one takes its place. A directory that was missing needs just the second.
            s.hadDir = pathExists(s.dir);
            if (s.hadDir && FILECACHE::FileAccessor::rename(s.dir.c_str(), s.retired.c_str()) < 0) {
                failed = true;
                break;
            }
            if (FILECACHE::FileAccessor::rename(s.stage.c_str(), s.dir.c_str()) < 0) {
                // Puts back the directory whose second rename failed. Its swapped flag is still
                // false, so the loop below leaves it alone.
                if (s.hadDir) (void)FILECACHE::FileAccessor::rename(s.retired.c_str(), s.dir.c_str());
                failed = true;
                break;
            }
            s.swapped = true;
        }
        if (failed) {
            // Every directory back as it was.
            for (auto& entry : staged) {
                Staged& s = entry.second;
                if (!s.swapped) continue;
                (void)FILECACHE::FileAccessor::rename(s.dir.c_str(), s.stage.c_str());
                // If the third of three directories fails, the first two are marked swapped: their
                // new content returns to the staging folders, then the retired folders get their
                // names back. The order is fixed, since the name must be free before the old
                // directory can take it again.
                if (s.hadDir) (void)FILECACHE::FileAccessor::rename(s.retired.c_str(), s.dir.c_str());
            }
            K_LOG("[E] ProjectFile::readProjectFile - cannot replace the data directories! [%s]\n",
                  projectPath.c_str());
        } else {
            // The old content is given up only after the last directory has been swapped, because
            // until then it is needed for the way back.
            for (auto& entry : staged) removeTree(entry.second.retired);
        }
    }
    // After a full swap the staging folders have become the data directories, and removeTree
    // passes over names that no longer exist.
    discard();
    obs.onMBDFProgressChanged(kReading, count, total, projectPath.c_str(), "Finshed.", true);
    return failed ? MMSFUNC_E_GENERAL : MMSFUNC_OK;
}

// Checks a file without importing its info or touching the data directories. On success the
// container describes the file, and an accessor that was given stays open on it for the caller.
kerr_t ProjectFile::validateProjectFile(const std::string& path, FILECACHE::FileAccessor* accessor,
                                        FILECACHE::IMBDFObserver* observer) {
    FILECACHE::DummyMBDFObserver dummy;
    FILECACHE::IMBDFObserver& obs = observer != nullptr ? *observer : dummy;
    if (m_Container.readAll(path.c_str(), false, nullptr, observer) < 0 ||
        (accessor != nullptr && accessor->open(path.c_str(), FILECACHE::FileAccessor::OPEN_READ) < 0)) {
        obs.onMBDFErrorOccurred(kReading, path.c_str(), kReportUnreadable);
        (void)m_Container.clear();
        return kVanished;
    }
    if (!m_Container.isSameFileType(FILE_TYPE) || !m_Container.isSameProductName(productSeriesName())) {
        obs.onMBDFErrorOccurred(kReading, path.c_str(), kReportWrongKind);
        (void)m_Container.clear();
        return kOtherFile;
    }
    if (!m_Container.isValid()) {
        obs.onMBDFErrorOccurred(kReading, path.c_str(), kReportWrongKind);
        (void)m_Container.clear();
        return kInvalidContainer;
    }
    return MMSFUNC_OK;
}

// ---- rewrite, rename, removal ----

kerr_t ProjectFile::copyBlocks(const std::string& from, FILECACHE::FileAccessor& to,
                               const std::vector<std::pair<unsigned int, unsigned int>>& stored,
                               FILECACHE::MBDF::const_iterator refilled) {
    // Writes the file in its stored order: top block, the container's blocks, end block. The list
    // must have one offset and size per block, taken in the same order before the refilled block
    // was made again.
    FILECACHE::FileAccessor source;
    if (source.open(from.c_str(), FILECACHE::FileAccessor::OPEN_READ) < 0) return MMSFUNC_E_GENERAL;
    // The qualified name calls the base class's version directly, bypassing any override in the
    // top block.
    if (m_Container.topBlock().MBDFAbstractBlock::writeToFile(to) < 0) return MMSFUNC_E_GENERAL;
    std::vector<unsigned char> buffer(kCopyChunk);
    unsigned int i = 0;
    for (FILECACHE::MBDF::const_iterator it = m_Container.begin(); it != m_Container.end(); ++it, ++i) {
        // This block is written from memory, as its old bytes hold the former info. The index
        // still advances through the loop header, so the entries for the blocks behind it stay in
        // step.
        if (it == refilled) {
            if (m_Container.block(it)->writeToFile(to) < 0) return MMSFUNC_E_GENERAL;
            continue;
        }
        // Stored blocks go across as they are: file data are neither
        // inflated nor compressed again.
        if (source.seek(FILECACHE::FileAccessor::ORIGIN_BEGIN, (int)stored[i].first) < 0) return MMSFUNC_E_GENERAL;
        // A block of 150000 bytes takes three rounds of 65536, 65536 and 18928 bytes. A short read
        // or write ends the copy, since the blocks behind it would otherwise lie at wrong places.
        for (unsigned int left = stored[i].second; left > 0;) {
            const unsigned int n = left < kCopyChunk ? left : kCopyChunk;
            unsigned int got = 0, put = 0;
            if (source.read(buffer.data(), n, &got) != 0 || got != n) return MMSFUNC_E_GENERAL;
            if (to.write(buffer.data(), n, &put) < 0 || put != n) return MMSFUNC_E_GENERAL;
            left -= n;
        }
    }
    return m_Container.endBlock().writeToFile(to) < 0 ? MMSFUNC_E_GENERAL : MMSFUNC_OK;
}

// Writes the present info field into the current project file, under a new name if one is given,
// without packing the data directories again. A new file is built beside the old one from its
// stored blocks plus a fresh info block. Until commit succeeds the old file is intact, and the
// failures on the way restore its attributes.
kerr_t ProjectFile::flushToFile(const char* newName, unsigned int source) {
    (void)source;
    if (!isValid()) return MMSFUNC_E_GENERAL;
    std::string current;
    if (!joinName(current, m_FileName.c_str())) return MMSFUNC_E_GENERAL;
    // Giving the current name again is not a move: the file is then replaced in place, and the
    // test for an existing target is left out.
    const bool moving = newName != nullptr && m_FileName != newName;
    std::string target = current;
    if (moving) {
        if (!joinName(target, newName)) {
            K_LOG("[E] ProjectFile::flushToFile - refused file name [%s]!\n", newName);
            return MMSFUNC_E_GENERAL;
        }
        // The new name must not take another file's place.
        if (pathExists(target)) {
            K_LOG("[E] ProjectFile::flushToFile - [%s] exists already!\n", target.c_str());
            return MMSFUNC_E_GENERAL;
        }
    }
    uint32_t attribute = 0;
    if (fsw_getAttribute(&attribute, current.c_str()) != FSW_OK ||
        fsw_setAttribute(attribute | kAttributeMark, current.c_str()) != FSW_OK) {
        K_LOG("[E] ProjectFile::flushToFile - cannot get attribute!\n");
        return MMSFUNC_E_GENERAL;
    }
    // Writes the first attributes back and hands its argument through, so each failing return can
    // also undo the mark.
    auto revert = [&](kerr_t code) {
        (void)fsw_setAttribute(attribute, current.c_str());
        return code;
    };
    // Where each block lies in the current file, before the info block is
    // made again (its size may change).
    std::vector<std::pair<unsigned int, unsigned int>> stored;
    FILECACHE::MBDF::iterator info = m_Container.end();
    for (FILECACHE::MBDF::iterator it = m_Container.begin(); it != m_Container.end(); ++it) {
        stored.emplace_back(m_Container.offset(it), m_Container.block(it)->size());
        MBDFMMSFieldBlock* block = findMMSFieldBlock(m_Container, it);
        // Takes the first match, as readInfoBlock does, so the block rewritten here is the one
        // that a later read imports.
        if (info == m_Container.end() && block != nullptr && block->blockSubTag() == PROJECT_BLOCK) info = it;
    }
    if (info == m_Container.end()) return revert(kOtherFile);
    // From here the container in memory differs from the file on disk, so the failure paths below
    // read the file again before they return.
    if (findMMSFieldBlock(m_Container, info)->initialize(PROJECT_BLOCK, m_ProjectInfo, nullptr) < 0) {
        K_LOG("[E] ProjectFile::flushToFile - cannot initialize [%s] block!\n", PROJECT_BLOCK);
        // The container no longer matches the file: read it again.
        (void)m_Container.readAll(current.c_str(), false, nullptr, nullptr);
        return revert(MMSFUNC_E_GENERAL);
    }
    // Renamed over the target only when complete.
    FILECACHE::ReplacingFileWriter writer;
    // Nothing has reached the target name yet. The current file must also stay readable, because
    // copyBlocks takes the stored blocks from it.
    if (writer.begin(target.c_str()) < 0) {
        K_LOG("[E] ProjectFile::flushToFile - cannot open new project file!\n");
        (void)m_Container.readAll(current.c_str(), false, nullptr, nullptr);
        return revert(MMSFUNC_E_GENERAL);
    }
    if (copyBlocks(current, writer.file(), stored, info) < 0 || writer.commit() < 0) {
        K_LOG("[E] ProjectFile::flushToFile - cannot write new project file!\n");
        writer.discard();
        (void)m_Container.readAll(current.c_str(), false, nullptr, nullptr);
        return revert(MMSFUNC_E_GENERAL);
    }
    bool reverted = true;
    // The old file goes only after the new one is committed, so a complete project exists under
    // one of the two names at any time.
    if (moving) reverted = fsw_removeFile(current.c_str()) == FSW_OK;
    // Without a move this clears the mark from the replaced file; with one it gives the new file
    // the old attributes.
    if (fsw_setAttribute(attribute, target.c_str()) != FSW_OK) reverted = false;
    // Follows the new file even if removing the old one failed, since the new one is complete and
    // holds the latest info.
    if (moving) m_FileName = newName;
    // The blocks now lie where the new file has them.
    (void)m_Container.readAll(target.c_str(), false, nullptr, nullptr);
    // The info stays marked as changed in this case, although the new file already holds it.
    if (!reverted) {
        K_LOG("[E] ProjectFile::flushToFile - cannot revert attribute!\n");
        return MMSFUNC_E_GENERAL;
    }
    m_InfoChanged = 0;
    return MMSFUNC_OK;
}

// Changes the name alone. The content and the block offsets stay the same, so the container need
// not be read again.
kerr_t ProjectFile::renameFile(const char* newName) {
    if (newName == nullptr) return MMSFUNC_E_GENERAL;
    std::string from, to;
    // The second join is skipped when the first fails, so the log line below may show an empty
    // target.
    const bool joined = joinName(from, m_FileName.c_str()) && joinName(to, newName);
    if (!joined || FILECACHE::FileAccessor::rename(from.c_str(), to.c_str()) < 0) {
        K_LOG("[E] ProjectFile::renameFile - Cannot rename the file! [%s]->[%s]\n", from.c_str(), to.c_str());
        return MMSFUNC_E_GENERAL;
    }
    m_FileName = newName;
    return MMSFUNC_OK;
}

// Name and change mark are dropped only when the file is really gone; after a failure it remains
// the current project. Without a current file the empty name is refused by removeProjectFile.
kerr_t ProjectFile::removeFile() {
    const kerr_t rc = removeProjectFile(m_FileName.c_str());
    if (rc >= 0) {
        m_InfoChanged = 0;
        m_FileName.clear();
    }
    return rc;
}

// Leaves the current name alone, because packCore uses it to remove the previous file before it
// takes over the new name.
kerr_t ProjectFile::removeProjectFile(const char* name) {
    if (name == nullptr || name[0] == '\0' || !isValid()) return kArgument;
    std::string path;
    if (!joinName(path, name)) return MMSFUNC_E_GENERAL;
    return FILECACHE::FileAccessor::remove(path.c_str(), false) < 0 ? MMSFUNC_E_GENERAL : MMSFUNC_OK;
}

}  // namespace MMSFUNC
