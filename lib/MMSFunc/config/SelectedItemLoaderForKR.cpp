/*
 * Loads chosen parts of a project container into the live console: it replaces library and scene
 * files and imports current settings through filters. checkForExecutable runs first; it counts the
 * libraries the banks would hold and keeps the observer that later gets the progress. loadProject
 * then moves replaceable files aside, walks the blocks once, writes libraries straight to their
 * live banks, imports settings through a private work folder and only remembers scene blocks.
 * Scenes follow once the walk is over, because the project's scene list decides their slots. The
 * member state (selector, work folder, bank fill, moved files) links these steps, so one loader
 * runs one load at a time.
 */
#include "MMSFunc/config/SelectedItemLoaderForKR.h"

#include <string.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <mutex>

#include "FileCache/FileAccessor.h"
#include "FileCache/MBDFFileBlock.h"
#include "MMS/FilterDataModifier.h"
#include "MMS/IField.h"
#include "MMSFunc/FieldCache.h"
#include "MMSFunc/FieldFactory.h"
#include "MMSFunc/LoadItemSelector.h"
#include "MMSFunc/MBDFMMSFieldBlock.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/ProductIdentity.h"
#include "MMSFunc/config/FxDataConverterForDRAV.h"
#include "MMSFunc/config/LoadItemSelectorForKR.h"
#include "MMSFunc/config/MixingDataConverterForDRAV.h"
#include "MMSFunc/config/ProcessingDataConverterForDRAV.h"
#include "MMSFunc/config/SetupDataConverterForDRAV.h"
#include "MMSFunc/mmsf_LibraryItem.h"
#include "MMSFunc/mmsf_LibraryList.h"
#include "MMSFunc/mmsf_ListFileName.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "MMSFunc/mmsf_Shared_p.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

// Indexed by library bank: 0 is A, 1 is B, 2 is Dante. The same numbers size the temporary lists,
// decide the pre-check and cap the count while unpacking, so they have to agree with what a bank
// can hold.
const unsigned int SelectedItemLoaderForKR::LIBRARY_LIMITS[3] = {1000, 1000, 20};

namespace {

typedef LoadItemSelectorForKR Sel;

// Answered when an unpack pattern, a field or a scene address cannot be resolved, and for a
// settings block of unusable size. As a kerr_t it is negative, so the callers' tests for a value
// below 0 catch it.
const kerr_t kNoPattern = (kerr_t)0x80000008;
// Goes to the error observer only; the caller of loadProject gets the status of the failed step
// instead.
const kerr_t kPrepareFailed = (kerr_t)0x80000004;
// Largest settings block taken, inclusive: 99999 bytes pass, 100000 are skipped.
const unsigned int kMaxBlockSize = 99999;
const unsigned int kSceneSlots = 100;
const unsigned int kSceneNameChars = 260;
const FILECACHE::IMBDFObserver::ProgressType kLoadReading = FILECACHE::IMBDFObserver::PROGRESS_READ;

// Indexes into the field collection, not block numbers of the container.
enum : unsigned int {
    kSceneList = 10,
    kSceneStatus = 11,
    kConsoleSetup = 15,
};

const char kCurrentBackup[] = "CurrentBackupFile.bup";
const char kListBackup[] = "CurrentListBackupFile.bup";
// Each text serves twice, as key of the unpack pattern map and as sub-tag of the file blocks. The
// position is the bank index used with LIBRARY_LIMITS, so the order must not change.
const char* const kLibraryKeys[3] = {"Library:A", "Library:B", "Library:DNT"};

// Guards the two settings below, which can be set from outside a load. Users copy the value under
// the lock and work on the copy.
std::mutex g_SettingsLock;
ILoadPreCheckReceiver* g_Receiver = nullptr;
std::string g_TemporaryDirectory;

struct FieldId {
    const char* subTag;
    unsigned int index;
};
// Sub-tags as they stand in the current-settings backup. A tag absent here is logged and skipped
// by loadMBDFBlocks, so a new field needs a row before it can load.
const FieldId kFieldIds[] = {{"Mixing", 0}, {"Process", 1}, {"FX", 2},         {"Setup", 3},     {"Security", 5},
                             {"Scene", 12}, {"Preset", 13}, {"CnsSetup", 15}, {"CnsStatus", 17}};

// Leaves the index untouched for an unknown tag; look at the status before using it.
kerr_t toMMSFieldID(const std::string& subTag, unsigned int& index) {
    for (const FieldId& f : kFieldIds)
        if (subTag == f.subTag) {
            index = f.index;
            return 0;
        }
    return (kerr_t)0x80000001;
}

// One node of a field that a filter row admits or excludes.
struct FilterRow {
    // Path of the node, with one index for each of the given levels. The selector is the item that
    // admits the row; tables that are applied without asking the selector carry 0 there.
    const char* path;
    unsigned int indices[3];
    unsigned int levels;
    unsigned int selector;
};

// For a selective load of the setup field: everything starts excluded and a row is admitted when
// its item is selected. The remote devices need sixteen rows, 0 to 15, because a row names exactly
// one node.
const FilterRow kSetupRows[] = {
    {"RecallSafe/KR", {0, 0}, 2, Sel::RECALL_SAFE},       {"Dante/RemoteDevice", {0, 0}, 2, Sel::DANTE_SETUP},
    {"Dante/RemoteDevice", {0, 1}, 2, Sel::DANTE_SETUP},  {"Dante/RemoteDevice", {0, 2}, 2, Sel::DANTE_SETUP},
    {"Dante/RemoteDevice", {0, 3}, 2, Sel::DANTE_SETUP},  {"Dante/RemoteDevice", {0, 4}, 2, Sel::DANTE_SETUP},
    {"Dante/RemoteDevice", {0, 5}, 2, Sel::DANTE_SETUP},  {"Dante/RemoteDevice", {0, 6}, 2, Sel::DANTE_SETUP},
    {"Dante/RemoteDevice", {0, 7}, 2, Sel::DANTE_SETUP},  {"Dante/RemoteDevice", {0, 8}, 2, Sel::DANTE_SETUP},
    {"Dante/RemoteDevice", {0, 9}, 2, Sel::DANTE_SETUP},  {"Dante/RemoteDevice", {0, 10}, 2, Sel::DANTE_SETUP},
    {"Dante/RemoteDevice", {0, 11}, 2, Sel::DANTE_SETUP}, {"Dante/RemoteDevice", {0, 12}, 2, Sel::DANTE_SETUP},
    {"Dante/RemoteDevice", {0, 13}, 2, Sel::DANTE_SETUP}, {"Dante/RemoteDevice", {0, 14}, 2, Sel::DANTE_SETUP},
    {"Dante/RemoteDevice", {0, 15}, 2, Sel::DANTE_SETUP}, {"Dante/Config", {0, 0}, 2, Sel::DANTE_SETUP},
};
const FilterRow kConsoleSetupRows[] = {
    {"UserDefinedKeys", {0}, 1, Sel::USER_DEFINED_CONTROL},
    {"FaderBank/CustomBank", {0, 0}, 2, Sel::CUSTOM_FADER_BANK},
    {"FaderBank/CustomBank", {0, 1}, 2, Sel::CUSTOM_FADER_BANK},
    {"FaderBank/MasterStrip", {0, 0}, 2, Sel::CUSTOM_FADER_BANK},
    {"FaderBank/MasterStrip", {0, 1}, 2, Sel::CUSTOM_FADER_BANK},
    {"FaderBank/MasterStrip", {0, 2}, 2, Sel::CUSTOM_FADER_BANK},
    {"FaderBank/MasterStrip", {0, 3}, 2, Sel::CUSTOM_FADER_BANK},
};
// Used by whole and selective loads alike, so account data comes in when the selector answers yes
// for USER_ACCOUNT, even if the whole project is being loaded.
const FilterRow kSecurityRows[] = {
    {"UserAccount/RV8/Account", {0, 0, 1}, 3, Sel::USER_ACCOUNT},
    {"UserAccount/RV8/UserLevel", {0, 0, 1}, 3, Sel::USER_ACCOUNT},
};
// Never taken by a whole-project load.
const FilterRow kConsoleSetupExcluded[] = {
    {"Common/SelectedCH", {0, 0}, 2, 0},    {"Common/SendsOnFader", {0, 0}, 2, 0},
    {"FaderBank/SelectedBank", {0, 0}, 2, 0}, {"FaderBank/Bank", {0, 0}, 2, 0},
    {"FaderBank/Bank", {0, 1}, 2, 0},       {"FaderBank/Bank", {0, 2}, 2, 0},
    {"FaderBank/Bank", {0, 3}, 2, 0},       {"FaderBank/Bank", {0, 4}, 2, 0},
    {"FaderBank/Bank", {0, 5}, 2, 0},       {"FaderBank/Bank", {0, 6}, 2, 0},
};
const FilterRow kSetupExcluded[] = {{"RecallSafe/DataFormat", {0, 0}, 2, 0}};
// Nodes taken from the older family's setup data by a whole load. filteredImport also uses the
// first row alone for the recall safe item, so that row has to stay first.
const FilterRow kSetupKRWhole[] = {{"RecallSafe/KR", {0, 0}, 2, 0}, {"MuteSafe", {0}, 1, 0}, {"Scene", {0}, 1, 0}};
const FilterRow kMixingKRExcluded[] = {{"InputChannel/Signal/Relation", {0, 0, 0}, 3, 0}};

// Admit (clear the mark: may be loaded) or exclude (set it).
void mark(std::vector<unsigned char>& filter, const FilterRow& row, bool load) {
    // The length passed on includes the terminating zero: "MuteSafe" has 8 characters and gives 9.
    const unsigned int length = (unsigned int)strlen(row.path) + 1;
    if (load)
        (void)MMS::FilterDataModifier::clear(filter.data(), (unsigned int)filter.size(), row.path, length, row.indices,
                                             row.levels);
    else
        (void)MMS::FilterDataModifier::set(filter.data(), (unsigned int)filter.size(), row.path, length, row.indices,
                                           row.levels);
}

// A filter is an image with the size and layout of the data it belongs to. Callers set one base
// state for the whole image here and then mark the exceptions, so this has to come before any call
// of mark.
void markAll(std::vector<unsigned char>& filter, bool load) {
    if (load) (void)MMS::FilterDataModifier::allClear(filter.data(), (unsigned int)filter.size());
    else (void)MMS::FilterDataModifier::allSet(filter.data(), (unsigned int)filter.size());
}

// Also used for directories. An empty path counts as not existing.
bool cacheFileExists(const std::string& path) { return !path.empty() && FILECACHE::FileAccessor::isExist(path.c_str()); }

// A name from the project or the lists, joined to its directory only when
// it is one plain entry of it.
bool joinName(std::string& path, const std::string& directory, const std::string& name) {
    // A zero character inside the name is refused because the C string calls further on would stop
    // at it and act on another name than the one checked. Both kinds of slash are refused,
    // whatever the platform.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    return ListFileName::joinPath(path, directory, name) == MMSFUNC_OK;
}

bool makePath(const std::string& directory) { return QDir().mkpath(QString::fromUtf8(directory.c_str())); }

std::string textOf(const KVariant& v) {
    const char* s = v.toString();
    return s != nullptr ? s : "";
}

// The input, output, effect and Dante groups; the never-loaded types and
// unknown types are in none.
int groupOf(const std::string& chType) {
    // The result indexes the four chosen flags of isLibraryLoadTarget, so the numbers 0 to 3 and
    // that array belong together.
    static const char* const input[] = {"CH", "STIN", "FXRN"};
    static const char* const output[] = {"MX", "ST", "MTX"};
    static const char* const effect[] = {"FX", "FXBS"};
    for (const char* t : input)
        if (chType == t) return 0;
    for (const char* t : output)
        if (chType == t) return 1;
    for (const char* t : effect)
        if (chType == t) return 2;
    if (chType == "DNTP") return 3;
    return -1;
}

}  // namespace

// ---- registry ----

kerr_t addLoadItemSelector() {
    // A function-local static is built once, at the first call, and lives until the program ends,
    // so the registered pointer stays valid.
    static SelectedItemLoaderForKR loader;
    // A loader registered before (a test's) keeps its place.
    (void)SelectedItemLoader::registerModelDependentInstance(&loader);
    return MMSFUNC_OK;
}

// Answers the previous receiver so that a caller can put it back. The pointer is not owned, and
// null turns the notification off.
ILoadPreCheckReceiver* SelectedItemLoaderForKR::setPreCheckReceiver(ILoadPreCheckReceiver* receiver) {
    std::lock_guard<std::mutex> hold(g_SettingsLock);
    ILoadPreCheckReceiver* previous = g_Receiver;
    g_Receiver = receiver;
    return previous;
}

std::string SelectedItemLoaderForKR::setTemporaryDirectoryForTest(const std::string& directory) {
    std::lock_guard<std::mutex> hold(g_SettingsLock);
    const std::string previous = g_TemporaryDirectory;
    g_TemporaryDirectory = directory;
    return previous;
}

SelectedItemLoaderForKR::SelectedItemLoaderForKR()
    : m_Selector(nullptr),
      m_ImportOption(0),
      m_Observer(nullptr),
      m_ErrorObserver(nullptr),
      m_Stop(nullptr),
      m_CurrentLibraries{0, 0, 0},
      m_BankFill{0, 0, 0},
      m_Container(nullptr),
      m_Accessor(nullptr),
      m_ProgressBase(0),
      m_ProgressTotal(PROGRESS_TOTAL),
      m_Phase(0),
      m_Step(0),
      m_Steps(1) {
    (void)FILECACHE::MBDFTopBlock::useThisBlock();
    (void)FILECACHE::MBDFEndBlock::useThisBlock();
    (void)FILECACHE::MBDFFileBlock::useThisBlock();
    (void)MBDFMMSFieldBlock::useThisBlock();
}

SelectedItemLoaderForKR::~SelectedItemLoaderForKR() {}

kerr_t SelectedItemLoaderForKR::getTemporaryDirectory(std::string& directory) {
    // During a load, the load's own work folder.
    if (!m_TemporaryDirectory.empty()) {
        // While a load runs, this makes every path asked for with temporary set lead into the work
        // folder. Outside a load the configured directory counts, and after it the system's
        // temporary path.
        directory = m_TemporaryDirectory;
        return MMSFUNC_OK;
    }
    {
        std::lock_guard<std::mutex> hold(g_SettingsLock);
        directory = g_TemporaryDirectory;
    }
    if (directory.empty()) directory = QDir::tempPath().toUtf8().toStdString();
    return directory.empty() ? MMSFUNC_E_GENERAL : MMSFUNC_OK;
}

// ---- selector ----

bool SelectedItemLoaderForKR::isSelected(unsigned int index) const {
    // Without a selector nothing is selected, nothing is overwritten and no load is a whole one.
    return m_Selector != nullptr && m_Selector->isSelected(index);
}
bool SelectedItemLoaderForKR::overwrites() const {
    return m_Selector != nullptr && m_Selector->overwritesProtectedItems();
}
bool SelectedItemLoaderForKR::whole() const { return isSelected(Sel::WHOLE_PROJECT); }

// ---- paths ----

std::string SelectedItemLoaderForKR::getUserDataPath(bool temporary) {
    const std::string root = dataPath(DATA_DIR_ROOT);
    if (!temporary) return root;
    std::string tmp;
    (void)getTemporaryDirectory(tmp);
    // Adds a slash only when the root is empty or relative. The path methods below join without
    // that step, so their data paths must begin with a slash for the temporary form to be right.
    return tmp + (root.empty() || root[0] != '/' ? "/" : "") + root;
}

std::string SelectedItemLoaderForKR::getCurrentBackupPath(bool temporary) {
    std::string tmp;
    if (temporary) (void)getTemporaryDirectory(tmp);
    return tmp + dataPath(DATA_DIR_CURRENT) + "/" + kCurrentBackup;
}

std::string SelectedItemLoaderForKR::getSceneListPath(bool temporary) {
    std::string tmp;
    if (temporary) (void)getTemporaryDirectory(tmp);
    return tmp + dataPath(DATA_DIR_CURRENT_LIST) + "/" + kListBackup;
}

// With temporary false the prefix stays empty and the live bank directory results. A bank other
// than 0 or 1 has no directory name, leaving a path that ends in a slash.
std::string SelectedItemLoaderForKR::getSceneFilePath(unsigned int bank, bool temporary) {
    std::string tmp;
    if (temporary) (void)getTemporaryDirectory(tmp);
    return tmp + dataPath(DATA_DIR_SCENE_LIST) + "/" + getBankDir(bank);
}

std::string SelectedItemLoaderForKR::getLibraryFilePath(unsigned int bank, bool temporary) {
    std::string tmp;
    if (temporary) (void)getTemporaryDirectory(tmp);
    return tmp + dataPath(DATA_DIR_LIBRARY) + "/" + getLibraryBankDir(bank);
}

std::string SelectedItemLoaderForKR::getBankDir(unsigned int bank) {
    return bank == 0 ? "BankA" : bank == 1 ? "BankB" : "";
}

std::string SelectedItemLoaderForKR::getLibraryBankDir(unsigned int bank) {
    return bank == 2 ? "Dante" : getBankDir(bank);
}

// ---- progress ----

void SelectedItemLoaderForKR::getProgressThisPhase(unsigned int& start, unsigned int& end, unsigned int phase) {
    // Ranges by phase: 0 pre-check, 1 moving old files aside, 2 unpacking, 3 scenes, 4 to 6 the
    // library banks, 7 and 8 the scene banks. Each start equals the end before it, so the bar does
    // not jump back between phases.
    static const unsigned int bounds[][2] = {{0, 100},   {100, 200}, {200, 400}, {400, 500}, {500, 519},
                                             {519, 538}, {538, 540}, {540, 545}, {545, 550}};
    if (phase < sizeof bounds / sizeof bounds[0]) {
        start = bounds[phase][0];
        end = bounds[phase][1];
    } else {
        start = 0;
        end = PROGRESS_TOTAL;
    }
}

// At least one step is kept, because an empty container would otherwise lead to a division by zero
// when scaling.
void SelectedItemLoaderForKR::setPhase(unsigned int phase, unsigned int steps) {
    m_Phase = phase;
    m_Steps = steps == 0 ? 1 : steps;
    m_Step = 0;
}

// Called by the pre-check; loadProject goes on from there with setPhase alone, so check and load
// share one bar.
void SelectedItemLoaderForKR::initProgress() {
    m_ProgressBase = 0;
    m_ProgressTotal = PROGRESS_TOTAL;
    setPhase(0, 1);
}

// Maps a step into the range of the current phase. With phase 2 (200 to 400) and 50 steps, step 25
// gives 200 + 0.5 * 200 = 300. Steps beyond the announced number stay at the end: step 60 of 50
// gives 400.
unsigned int SelectedItemLoaderForKR::scaleToProgress(unsigned int step) const {
    unsigned int start = 0, end = 0;
    getProgressThisPhase(start, end, m_Phase);
    if (m_Steps == 0) return end;
    const double s = step > m_Steps ? (double)m_Steps : (double)step;
    return start + (unsigned int)(s / (double)m_Steps * (double)(end - start));
}

// The step is counted even without an observer, so the position depends on the work done and not
// on who listens.
void SelectedItemLoaderForKR::incrementProgress(const char* name, const char* text, bool done) {
    ++m_Step;
    if (m_Observer != nullptr)
        m_Observer->onMBDFProgressChanged(kLoadReading, m_ProgressBase + scaleToProgress(m_Step), m_ProgressTotal,
                                          name != nullptr ? name : "", text != nullptr ? text : "", done);
}

// Reports the total directly instead of scaling, since skipped blocks and missing directories
// leave phases with fewer steps than announced.
void SelectedItemLoaderForKR::finishAllProgress(const char* name, const char* text) {
    if (m_Observer != nullptr)
        m_Observer->onMBDFProgressChanged(kLoadReading, m_ProgressTotal, m_ProgressTotal, name, text, true);
}

// Answers 0 whatever happens; the stop flag is not looked at here.
kerr_t SelectedItemLoaderForKR::doProgress(const char* name, const char* text, bool done) {
    incrementProgress(name, text, done);
    return 0;
}

// The error observer is set during loadProject alone. Errors met in the pre-check are therefore
// not reported through it.
void SelectedItemLoaderForKR::reportError(const char* path, kerr_t status) {
    if (m_ErrorObserver != nullptr) m_ErrorObserver->onMBDFErrorOccurred(kLoadReading, path, (unsigned int)status);
}

// ---- pre-check ----

kerr_t SelectedItemLoaderForKR::getLibraryProperties(bool& protect, std::string& chType, const std::string& directory,
                                                     const std::string& fileName) {
    // Both results are reset first, so a file that cannot be read, or lacks a parameter, counts as
    // unprotected and without type. Callers that ignore the status rely on these defaults.
    protect = false;
    chType.clear();
    LibraryItem item;
    if (item.initialize(m_Fields, directory.c_str()) < 0 || item.importFromFile(fileName.c_str(), false) < 0)
        return MMSFUNC_E_GENERAL;
    KVariant value;
    if (item.getInfoPrm("Info/Protect", nullptr, 0, value, 0) >= 0) protect = value.toUInt32() != 0;
    if (item.getInfoPrm("Info/ChType", nullptr, 0, value, 0) >= 0) chType = textOf(value);
    return MMSFUNC_OK;
}

kerr_t SelectedItemLoaderForKR::countCurrentLibraries(unsigned int& count, unsigned int& protectedCount,
                                                      unsigned int bank) {
    // A bank directory that does not exist is an empty bank, not an error. Entries whose protect
    // flag cannot be read are counted, but as unprotected.
    count = protectedCount = 0;
    if (bank > 2) return MMSFUNC_E_GENERAL;
    const std::string directory = getLibraryFilePath(bank, false);
    if (!cacheFileExists(directory)) return MMSFUNC_OK;
    LibraryList list;
    if (list.initialize(getLibraryBankDir(bank).c_str(), m_Fields, directory.c_str(), LIBRARY_LIMITS[bank], nullptr) <
        0)
        return MMSFUNC_E_GENERAL;
    for (unsigned int i = 0; i < list.size(); ++i) {
        const ListItemHandle handle = list.item(i);
        if (!list.isValid(handle)) continue;
        ++count;
        KVariant value;
        if (list.getInfoPrm(handle, "Info/Protect", nullptr, 0, value, 0) >= 0 && value.toUInt32() != 0)
            ++protectedCount;
    }
    return MMSFUNC_OK;
}

unsigned int SelectedItemLoaderForKR::calcNumLibraries(unsigned int current, unsigned int protectedCount,
                                                       unsigned int inFile, unsigned int overlap,
                                                       unsigned int bank) const {
    // Estimates how many libraries the bank holds after the load. An unselected bank keeps its
    // present number. With overwriting, the file's libraries replace the old ones. Otherwise the
    // protected ones stay and the file adds its own, less those whose name a protected one already
    // holds: 40 protected, 100 in the file and 10 overlapping give 130. The overlap is capped at
    // the sum so that the unsigned subtraction cannot wrap.
    if (bank > 2) return 0;
    // Library items follow the two scene items in the selector's numbering: scene banks are items
    // 0 and 1, library banks 2 to 4.
    const bool chosen = whole() || isSelected(bank + 2);
    if (!chosen) return current;
    if (overwrites()) return inFile;
    return protectedCount + inFile - (overlap > protectedCount + inFile ? protectedCount + inFile : overlap);
}

kerr_t SelectedItemLoaderForKR::estimateNumLibraries(unsigned int& a, unsigned int& b, unsigned int& dante,
                                                     FILECACHE::MBDF& mbdf) {
    std::string directories[3];
    // All three directories are looked up before anything is counted, so a missing pattern ends
    // the estimate with the earlier counts untouched.
    for (unsigned int k = 0; k < 3; ++k) {
        const auto it = m_UnpackPatternMap.find(kLibraryKeys[k]);
        if (it == m_UnpackPatternMap.end()) return kNoPattern;
        directories[k] = it->second;
    }
    unsigned int protectedCount[3] = {0, 0, 0};
    // The status is ignored: a bank that cannot be listed counts as empty. The current numbers
    // stay in the member because prepareLoad sizes its progress phase with them.
    for (unsigned int k = 0; k < 3; ++k) (void)countCurrentLibraries(m_CurrentLibraries[k], protectedCount[k], k);
    unsigned int inFile[3] = {0, 0, 0};
    unsigned int overlap[3] = {0, 0, 0};
    setPhase(0, mbdf.blockNum());
    for (FILECACHE::MBDF::iterator it = mbdf.begin(); it != mbdf.end(); ++it) {
        FILECACHE::MBDFFileBlock* block = mbdf.fileBlockPtr(it);
        if (block != nullptr) {
            const std::string tag = block->blockSubTag();
            for (unsigned int k = 0; k < 3; ++k) {
                if (tag != kLibraryKeys[k]) continue;
                ++inFile[k];
                std::string path;
                bool protect = false;
                std::string type;
                // The pattern directory is used without the work folder's prefix, so this looks at
                // the installed file of the same name. If it is protected, it stays and the
                // project's copy is not loaded; the pair must count once.
                if (joinName(path, directories[k], block->fileName()) && cacheFileExists(path) &&
                    getLibraryProperties(protect, type, directories[k], block->fileName()) >= 0 && protect)
                    ++overlap[k];
            }
        }
        if (FILECACHE::MBDF::checkStopFlag(m_Stop)) {
            incrementProgress("", "Aborted", true);
            return MMSFUNC_E_GENERAL;
        }
        incrementProgress("", "pre checking", false);
    }
    a = calcNumLibraries(m_CurrentLibraries[0], protectedCount[0], inFile[0], overlap[0], 0);
    b = calcNumLibraries(m_CurrentLibraries[1], protectedCount[1], inFile[1], overlap[1], 1);
    dante = calcNumLibraries(m_CurrentLibraries[2], protectedCount[2], inFile[2], overlap[2], 2);
    return MMSFUNC_OK;
}

kerr_t SelectedItemLoaderForKR::isThisLoadExecutable(bool& executable, LoadPreCheckResult& result,
                                                     FILECACHE::MBDF& mbdf) {
    executable = false;
    result = LoadPreCheckResult{0, 0, 0};
    const kerr_t rc = estimateNumLibraries(result.bankA, result.bankB, result.dante, mbdf);
    if (rc < 0) return rc;
    // A bank may be filled exactly to its limit: 20 Dante libraries pass, 21 do not. One bank over
    // its limit refuses the whole load.
    executable = result.bankA <= LIBRARY_LIMITS[0] && result.bankB <= LIBRARY_LIMITS[1] &&
                 result.dante <= LIBRARY_LIMITS[2];
    return MMSFUNC_OK;
}

void SelectedItemLoaderForKR::notifyPrecheckResult(const LoadPreCheckResult& result) {
    ILoadPreCheckReceiver* receiver = nullptr;
    {
        // The lock is released before the call, so a receiver may call setPreCheckReceiver from
        // inside its notification without a deadlock. It has to outlive a notification already
        // under way.
        std::lock_guard<std::mutex> hold(g_SettingsLock);
        receiver = g_Receiver;
    }
    if (receiver != nullptr) receiver->notifyLoadPreCheckResult(result);
}

bool SelectedItemLoaderForKR::checkForExecutable(FILECACHE::MBDF& mbdf, FILECACHE::IMBDFObserver* observer,
                                                 const LoadItemSelector& selector, volatile bool* stop) {
    // These pointers stay in the loader after the return. The progress of the following
    // loadProject goes to this observer, while the one passed to loadProject gets the errors, so
    // this one must live until the load has ended.
    m_Observer = observer;
    m_Stop = stop;
    m_Selector = &selector;
    initProgress();
    bool executable = false;
    LoadPreCheckResult result{0, 0, 0};
    // False has two causes. A count that fails or is stopped ends silently here; the receiver
    // hears of it only when a limit is exceeded.
    if (isThisLoadExecutable(executable, result, mbdf) < 0) return false;
    if (!executable) notifyPrecheckResult(result);
    return executable;
}

// ---- load targets and cleaning ----

bool SelectedItemLoaderForKR::isLibraryLoadTarget(const std::string& chType, bool protect, unsigned int bank,
                                                  const char* fileName) {
    if (bank > 2) return false;
    // One flag for each group of groupOf. Banks A and B open the input, output and effect groups
    // together, the Dante bank opens only the Dante group, and a whole load opens all four.
    bool chosen[4] = {false, false, false, false};
    if (whole()) {
        for (bool& c : chosen) c = true;
    } else if (bank < 2 && isSelected(bank + 2)) {
        chosen[0] = chosen[1] = chosen[2] = true;
    } else if (bank == 2 && isSelected(Sel::DANTE_PATCH)) {
        chosen[3] = true;
    }
    // The protect argument decides when no name is given or no such file is installed. If the
    // named file is present, its own protection replaces the argument, because that is the file
    // that would be lost.
    bool mayReplace = !protect || overwrites();
    if (fileName != nullptr && fileName[0] != '\0') {
        std::string path;
        if (joinName(path, getLibraryFilePath(bank, false), fileName) && cacheFileExists(path)) {
            bool present = false;
            std::string type;
            (void)getLibraryProperties(present, type, getLibraryFilePath(bank, false), fileName);
            mayReplace = !present || overwrites();
        }
    }
    if (!mayReplace) return false;
    // Without a type, one open group is enough; loadLibrary depends on this, as it asks before the
    // type in the project's file is known. An unknown type is refused even by a whole load.
    if (chType.empty()) return chosen[0] || chosen[1] || chosen[2] || chosen[3];
    const int group = groupOf(chType);
    return group >= 0 && chosen[group];
}

kerr_t SelectedItemLoaderForKR::keepAndRemove(const std::string& directory, const std::string& name) {
    std::string from;
    // A name that is refused or has no file leaves nothing to move and counts as success, so a
    // stale list entry does not fail the load.
    if (!joinName(from, directory, name) || !cacheFileExists(from)) return MMSFUNC_OK;
    // Kept below the temporary data root, put back on a stop or failure.
    const std::string keptDir = getUserDataPath(true) + "/.removed" + directory;
    std::string kept;
    if (!makePath(keptDir) || !joinName(kept, keptDir, name)) return MMSFUNC_E_GENERAL;
    if (FILECACHE::FileAccessor::rename(from.c_str(), kept.c_str()) < 0) return MMSFUNC_E_GENERAL;
    // Recorded only after the rename has succeeded, so putBackRemoved finds a kept file behind
    // each record.
    m_Removed.push_back({from, kept});
    return MMSFUNC_OK;
}

void SelectedItemLoaderForKR::putBackRemoved() {
    // Goes backwards, undoing the latest move first. A file the load has already written under the
    // old name is deleted to make room. This must run while the work folder exists, since the kept
    // files lie in it.
    for (auto it = m_Removed.rbegin(); it != m_Removed.rend(); ++it) {
        if (cacheFileExists(it->from)) (void)FILECACHE::FileAccessor::remove(it->from.c_str(), false);
        if (FILECACHE::FileAccessor::rename(it->kept.c_str(), it->from.c_str()) < 0)
            K_LOG("[E] SelectedItemLoaderForKR::putBackRemoved - cannot restore [%s]\n", it->from.c_str());
    }
    m_Removed.clear();
}

// Drops the records only. The kept files vanish with the work folder, so after this call the move
// is final.
void SelectedItemLoaderForKR::forgetRemoved() { m_Removed.clear(); }

// Works from the names in the live scene list, not from the directory, so files without a list
// entry stay. A file that cannot be moved is remembered as an error but the other slots go on; an
// address that cannot be resolved ends the run at once.
kerr_t SelectedItemLoaderForKR::deleteScenes(unsigned int bank, bool keepProtected) {
    const std::string directory = getSceneFilePath(bank, false);
    kerr_t rc = MMSFUNC_OK;
    for (unsigned int slot = 0; slot < kSceneSlots; ++slot) {
        MMSAddress name(&m_Fields, kSceneList, nullptr, "Bank/Info/FileName");
        MMSAddress protect(&m_Fields, kSceneStatus, nullptr, "Bank/Info/Protect");
        if (!name.isResolved() || !protect.isResolved() || name.setCh(0, bank) < 0 || name.setCh(1, slot) < 0 ||
            protect.setCh(0, bank) < 0 || protect.setCh(1, slot) < 0)
            return kNoPattern;
        KVariant n, p;
        std::string file = name.getValue(n) >= 0 ? textOf(n) : std::string();
        if (file.size() > kSceneNameChars) file.resize(kSceneNameChars);
        const bool isProtected = protect.getValue(p) >= 0 && p.toUInt32() != 0;
        if (!file.empty() && (!isProtected || !keepProtected) && keepAndRemove(directory, file) < 0)
            rc = MMSFUNC_E_GENERAL;
        // Reported for empty slots too, which gives 100 steps per bank, the 200 that prepareLoad
        // adds to its phase.
        incrementProgress(file.c_str(), "clean scenes ...", false);
    }
    return rc;
}

kerr_t SelectedItemLoaderForKR::deleteLibraries(unsigned int bank) {
    const std::string directory = getLibraryFilePath(bank, false);
    // From here on this holds the number of libraries staying in the bank; parseFileBlocks counts
    // up from it and stops at the limit.
    m_BankFill[bank] = 0;
    if (!cacheFileExists(directory)) return MMSFUNC_OK;
    std::vector<std::string> removed;
    {
        // The list lives in this inner block so that it is gone before its files are moved. The
        // names are gathered first for the same reason.
        LibraryList list;
        if (list.initialize(getLibraryBankDir(bank).c_str(), m_Fields, directory.c_str(), LIBRARY_LIMITS[bank],
                            nullptr) < 0)
            return MMSFUNC_E_GENERAL;
        unsigned int remaining = 0;
        for (unsigned int i = 0; i < list.size(); ++i) {
            const ListItemHandle handle = list.item(i);
            if (!list.isValid(handle)) continue;
            KVariant p, t;
            const bool protect = list.getInfoPrm(handle, "Info/Protect", nullptr, 0, p, 0) >= 0 && p.toUInt32() != 0;
            const bool typed = list.getInfoPrm(handle, "Info/ChType", nullptr, 0, t, 0) >= 0;
            const std::string file = list.fileName(handle);
            // No name is passed, so the entry's own protection decides. An entry whose type cannot
            // be read is kept and takes up a place.
            if (typed && isLibraryLoadTarget(textOf(t), protect, bank, nullptr)) removed.push_back(file);
            else ++remaining;
            incrementProgress(file.c_str(), "clean libraries ...", false);
        }
        m_BankFill[bank] = remaining;
    }
    for (const std::string& file : removed)
        if (keepAndRemove(directory, file) < 0) return MMSFUNC_E_GENERAL;
    return MMSFUNC_OK;
}

kerr_t SelectedItemLoaderForKR::prepareLoad() {
    setPhase(1, m_CurrentLibraries[0] + m_CurrentLibraries[1] + m_CurrentLibraries[2] + 200);
    const bool keepProtected = !overwrites();
    kerr_t rc = MMSFUNC_OK;
    for (unsigned int bank = 0; bank < 2 && rc >= 0; ++bank)
        if (whole() || isSelected(bank)) rc = deleteScenes(bank, keepProtected);
    // Runs for unselected banks as well: nothing in them is a target, but their fill has to be
    // counted before unpacking.
    for (unsigned int bank = 0; bank < 3 && rc >= 0; ++bank) rc = deleteLibraries(bank);
    // The maps hold iterators into the container of an earlier load and must be emptied before a
    // new walk.
    m_SceneBlocks[0].clear();
    m_SceneBlocks[1].clear();
    return rc;
}

// ---- unpacking ----

kerr_t SelectedItemLoaderForKR::writeBlockFile(FILECACHE::MBDFFileBlock& block, const std::string& directory) {
    std::string path;
    // The joined path is used for the check alone. exportFile takes the directory and adds the
    // block's own name, so the name must be tested before it is called.
    if (block.isDir() || !joinName(path, directory, block.fileName())) {
        K_LOG("[E] SelectedItemLoaderForKR::writeBlockFile - refused file name in [%s]\n", directory.c_str());
        return MMSFUNC_E_GENERAL;
    }
    if (!makePath(directory)) return MMSFUNC_E_GENERAL;
    return block.exportFile(directory.c_str()) < 0 ? MMSFUNC_E_GENERAL : MMSFUNC_OK;
}

kerr_t SelectedItemLoaderForKR::loadLibrary(FILECACHE::MBDFFileBlock& block, unsigned int bank) {
    // The project's file has not been read yet, so its type is empty and unprotected here. What
    // decides is whether the bank is selected and whether an installed file of that name is
    // protected.
    if (!isLibraryLoadTarget("", false, bank, block.fileName().c_str())) return MMSFUNC_E_GENERAL;
    if (writeBlockFile(block, getLibraryFilePath(bank, false)) < 0) {
        K_LOG("[Load Selector] failed to export library file\n");
        reportError(m_ProjectPath.c_str(), MMSFUNC_E_GENERAL);
        return (kerr_t)0x80000001;  // not loaded: not counted
    }
    return MMSFUNC_OK;
}

kerr_t SelectedItemLoaderForKR::parseFileBlocks(FILECACHE::MBDF::iterator it, FILECACHE::MBDFFileBlock& block,
                                                const std::string& directory) {
    const std::string tag = block.blockSubTag();
    const std::string name = block.fileName();
    // The backup is written to the work folder and, under its expected name, read back at once by
    // loadCurrentSettings. Other files of this kind are just written, and names containing ".old"
    // are passed over.
    if (tag == "Current") {
        if (name.find(".old") != std::string::npos) return MMSFUNC_OK;
        const kerr_t rc = writeBlockFile(block, directory);
        if (rc < 0 || name != kCurrentBackup) return rc;
        return loadCurrentSettings();
    }
    for (unsigned int k = 0; k < 3; ++k) {
        if (tag != kLibraryKeys[k]) continue;
        // A full bank skips further libraries without an error. Of loadLibrary's answers only
        // 0x80000001 becomes an error; a library that is not a target is passed over as success.
        // The counter rises for files really written.
        if (m_BankFill[k] < LIBRARY_LIMITS[k]) {
            const kerr_t rc = loadLibrary(block, k);
            if (rc >= 0) ++m_BankFill[k];
            return rc == (kerr_t)0x80000001 ? MMSFUNC_E_GENERAL : MMSFUNC_OK;
        }
        return MMSFUNC_OK;
    }
    if (tag == "CurrentList" || tag == "SceneList") return writeBlockFile(block, directory);
    // Only the position is kept, because blocks come in any order and the scene list may follow
    // later. Of two blocks with the same name the first one counts. The iterators are used again
    // in loadScenes, so the container must not change in between.
    if (tag == "Scene:A" || tag == "Scene:B") {
        (void)m_SceneBlocks[tag == "Scene:A" ? 0 : 1].emplace(name, it);
        return MMSFUNC_OK;
    }
    return MMSFUNC_OK;
}

// ---- scenes ----

kerr_t SelectedItemLoaderForKR::loadScenes() {
    setPhase(3, 200);
    MMS::IField* liveList = m_Fields.field(kSceneList);
    MMS::IField* liveStatus = m_Fields.field(kSceneStatus);
    if (liveList == nullptr || liveStatus == nullptr) return kNoPattern;
    const char* listRoot = m_Fields.fieldInfo(kSceneList)->name;
    const char* statusRoot = m_Fields.fieldInfo(kSceneStatus)->name;
    FieldFactory listFactory(liveList);
    FieldFactory statusFactory(liveStatus);
    MMS::IField* projectList = listFactory.createInstance(listRoot, nullptr, false);
    MMS::IField* projectStatus = statusFactory.createInstance(statusRoot, nullptr, false);
    // Destroys both instances on every way out. It holds references to the pointers and is
    // declared after the factories, so it runs while they still exist; a creation that failed is
    // left as null and skipped.
    struct Instances {
        FieldFactory& lf;
        FieldFactory& sf;
        MMS::IField*& l;
        MMS::IField*& s;
        ~Instances() {
            if (l != nullptr) (void)lf.destroyInstance(l);
            if (s != nullptr) (void)sf.destroyInstance(s);
        }
    } instances{listFactory, statusFactory, projectList, projectStatus};
    if (projectList == nullptr || projectStatus == nullptr) return kNoPattern;

    // The project's list entries (the scene status is cleared for loaded slots).
    FILECACHE::MBDF listBackup;
    // Reads the list from the work folder, where the walk has put it. If that fails, the project
    // list stays as it was created and the load goes on.
    if (listBackup.readAll(getSceneListPath(true).c_str(), true, nullptr, nullptr) >= 0) {
        for (FILECACHE::MBDF::iterator it = listBackup.begin(); it != listBackup.end(); ++it) {
            MBDFMMSFieldBlock* block = findMMSFieldBlock(listBackup, it);
            if (block == nullptr || block->blockSubTag() != m_Fields.fieldInfo(kSceneList)->shortName) continue;
            // Copied because the import converts its data in place and must not change the
            // backup's block. The first scene list block that imports ends the search.
            std::vector<unsigned char> data(block->data(), block->data() + block->dataSize(false));
            if (!data.empty() && projectList->importData(data.data(), (unsigned int)data.size(), nullptr, 0, nullptr,
                                                         nullptr, 0, nullptr, 0, 0, 1, 0, 0, nullptr) >= 0)
                break;
        }
    }
    FieldCache listImage, statusImage, listFilter, statusFilter;
    // The live images serve merely as filters: a filter needs the size and layout of its data, and
    // the marks are then rewritten completely.
    if (listImage.storeFromField(projectList, listRoot) < 0 || statusImage.storeFromField(projectStatus, statusRoot) < 0 ||
        listFilter.storeFromField(liveList, listRoot) < 0 || statusFilter.storeFromField(liveStatus, statusRoot) < 0) {
        K_LOG("[SelectedItemLoader] shortage of memory. cannnot load scene.\n");
        return kNoPattern;
    }
    std::vector<unsigned char> list(listImage.exportData(), listImage.exportData() + listImage.exportDataSize());
    std::vector<unsigned char> status(statusImage.exportData(), statusImage.exportData() + statusImage.exportDataSize());
    std::vector<unsigned char> lf(listFilter.exportData(), listFilter.exportData() + listFilter.exportDataSize());
    std::vector<unsigned char> sf(statusFilter.exportData(), statusFilter.exportData() + statusFilter.exportDataSize());
    (void)MMS::FilterDataModifier::allClear(status.data(), (unsigned int)status.size());
    // Both filters start with everything excluded; the loop below admits single slots, so anything
    // outside the scene slots keeps its live value.
    markAll(lf, false);
    markAll(sf, false);

    for (unsigned int bank = 0; bank < 2; ++bank) {
        const bool chosen = whole() || isSelected(bank);
        for (unsigned int slot = 0; slot < kSceneSlots; ++slot) {
            bool load = chosen;
            if (load && !overwrites()) {
                // The protection comes from the live status, not from the project: what counts is
                // the scene that would be replaced. If it cannot be read, the slot is loaded.
                MMSAddress protect(liveStatus, nullptr, "Bank/Info/Protect");
                KVariant p;
                load = !(protect.setCh(0, bank) >= 0 && protect.setCh(1, slot) >= 0 && protect.getValue(p) >= 0 &&
                         p.toUInt32() != 0);
            }
            const FilterRow row = {"Bank/Info", {bank, slot}, 2, 0};
            if (load) {
                MMSAddress name(projectList, nullptr, "Bank/Info/FileName");
                KVariant n;
                const std::string file = name.setCh(0, bank) >= 0 && name.setCh(1, slot) >= 0 && name.getValue(n) >= 0
                                             ? textOf(n)
                                             : std::string();
                const auto block = m_SceneBlocks[bank].find(file);
                // A scene file is written when the project's list names it and a block of that
                // name was met. The slot's list entry is admitted below in either case, so a slot
                // that is empty in the project becomes empty here too.
                if (!file.empty() && block != m_SceneBlocks[bank].end()) {
                    FILECACHE::MBDFFileBlock* fileBlock = m_Container->fileBlockPtr(block->second);
                    // The walk has released the block's data, so it is cached again just for this
                    // write. One scene at a time is held in memory this way.
                    if (fileBlock != nullptr && m_Container->cacheBlock(block->second, m_Accessor) >= 0) {
                        if (writeBlockFile(*fileBlock, getSceneFilePath(bank, false)) < 0)
                            reportError(m_ProjectPath.c_str(), MMSFUNC_E_GENERAL);
                    }
                    (void)m_Container->uncacheBlock(block->second);
                }
            }
            mark(lf, row, load);
            mark(sf, row, load);
            incrementProgress("", "scene loading...", false);
        }
    }
    // The status import runs even if the list import failed, and either failure is answered. Both
    // come after the files, so the list changes once the scenes are in place.
    kerr_t rc = importMMSData(kSceneList, list, &lf);
    if (importMMSData(kSceneStatus, status, &sf) < 0) rc = MMSFUNC_E_GENERAL;
    return rc;
}

// ---- current settings ----

kerr_t SelectedItemLoaderForKR::importMMSData(unsigned int fieldIndex, const std::vector<unsigned char>& data,
                                              std::vector<unsigned char>* filter) {
    MMS::IField* field = m_Fields.field(fieldIndex);
    if (field == nullptr) return kNoPattern;
    // A filter of another size would not line up with the data and is refused before the field is
    // touched. A null filter admits everything.
    if (data.empty() || (filter != nullptr && filter->size() != data.size())) return (kerr_t)0x80000001;
    // The import converts its data in place; each try gets a fresh copy.
    std::vector<unsigned char> copy = data;
    kerr_t rc = field->importData(copy.data(), (unsigned int)copy.size(), filter != nullptr ? filter->data() : nullptr,
                                  filter != nullptr ? (unsigned int)filter->size() : 0, nullptr, nullptr, 0, nullptr,
                                  0, 0, 1, m_ImportOption, 0, nullptr);
    if (rc < 0) {
        K_LOG("[FilteredLoad] MMS::Field Type[%d] failed to import.\n", (int)fieldIndex);
        return MMSFUNC_E_GENERAL;
    }
    return MMSFUNC_OK;
}

kerr_t SelectedItemLoaderForKR::filteredImport(unsigned int index, const std::vector<unsigned char>& data,
                                               std::vector<unsigned char>& filter, const char* subTag, bool full,
                                               bool olderFamily) {
    const std::string tag = subTag;
    if (olderFamily) {
        if (tag == "Setup") {
            // Starts with nothing admitted. The recall safe node comes in when selected; a whole
            // load adds all nodes of its table.
            markAll(filter, false);
            if (isSelected(Sel::RECALL_SAFE)) mark(filter, kSetupKRWhole[0], true);
            if (full)
                for (const FilterRow& r : kSetupKRWhole) mark(filter, r, true);
            return importMMSData(kSetup, data, &filter);
        }
        // The field is set to this console's defaults before the import, so the excluded channel
        // relations end up as defaults and not as leftovers of the previous state.
        if (tag == "Mixing") {
            markAll(filter, true);
            for (const FilterRow& r : kMixingKRExcluded) mark(filter, r, false);
            (void)initializeFieldDefaults(kMixing, m_Fields.field(kMixing));
            return importMMSData(kMixing, data, &filter);
        }
        if (tag == "Process") {
            // The gain is converted in a copy, and before the defaults are written: if it fails,
            // the live field has not been touched.
            std::vector<unsigned char> converted = data;
            if (ProcessingDataConverterForDRAV::convertGain(converted.data(), (unsigned int)converted.size()) < 0)
                return (kerr_t)0x80000001;
            (void)initializeFieldDefaults(kProcessing, m_Fields.field(kProcessing));
            return importMMSData(kProcessing, converted, nullptr);
        }
        return importMMSData(index, data, nullptr);
    }
    const FilterRow* rows = nullptr;
    unsigned int count = 0;
    unsigned int field = index;
    if (tag == "Security") {
        rows = kSecurityRows, count = sizeof kSecurityRows / sizeof kSecurityRows[0];
    } else if (tag == "Setup" && !full) {
        rows = kSetupRows, count = sizeof kSetupRows / sizeof kSetupRows[0];
    } else if (tag == "CnsSetup" && !full) {
        rows = kConsoleSetupRows, count = sizeof kConsoleSetupRows / sizeof kConsoleSetupRows[0];
    } else if (tag == "Setup") {
        // A whole load works the other way round from a selective one: everything is admitted and
        // the rows of the exclusion table are taken out.
        markAll(filter, true);
        for (const FilterRow& r : kSetupExcluded) mark(filter, r, false);
        return importMMSData(field, data, &filter);
    } else if (tag == "CnsSetup") {
        markAll(filter, true);
        for (const FilterRow& r : kConsoleSetupExcluded) mark(filter, r, false);
        return importMMSData(field, data, &filter);
    } else {
        return importMMSData(field, data, nullptr);
    }
    // Everything is excluded first, then the rows of selected items are admitted. With the custom
    // fader banks as the one selected item, six of the seven console setup rows load, and the user
    // defined keys keep their live values.
    markAll(filter, false);
    for (unsigned int i = 0; i < count; ++i)
        if (isSelected(rows[i].selector)) mark(filter, rows[i], true);
    return importMMSData(field, data, &filter);
}

kerr_t SelectedItemLoaderForKR::loadMBDFBlocks(FILECACHE::MBDF& backup, bool full, unsigned int pass,
                                               bool olderFamily) {
    // The older family is left out because filteredImport and the converters in
    // loadCurrentSettings handle its data.
    const bool convert = !olderFamily && needConvertVersion(backup.productVersion());
    kerr_t result = MMSFUNC_OK;
    for (FILECACHE::MBDF::iterator it = backup.begin(); it != backup.end(); ++it) {
        MBDFMMSFieldBlock* block = findMMSFieldBlock(backup, it);
        if (block == nullptr) continue;
        const std::string tag = block->blockSubTag();
        const unsigned int size = block->dataSize(false);
        // An unusable block is skipped and remembered as an error; the remaining blocks still
        // load.
        if (block->data() == nullptr || size == 0 || size > kMaxBlockSize) {
            K_DBGBRK();
            result = kNoPattern;
            continue;
        }
        unsigned int index = 0;
        const bool known = toMMSFieldID(tag, index) >= 0;
        bool take = false;
        if (full) {
            // A whole load needs two passes: pass 1 takes the setup field, pass 0 all the others,
            // so the setup is in place first whatever the order of blocks. Scene data is left to
            // loadScenes.
            take = tag != "Scene" && (pass == 1 ? tag == "Setup" : tag != "Setup");
            if (olderFamily && (tag == "Security" || tag == "CnsSetup")) take = false;
        } else {
            take = tag == "Setup" || (!olderFamily && (tag == "CnsSetup" || tag == "Security"));
            if (tag == "Scene" || tag == "Mixing" || tag == "Process" || tag == "FX" || tag == "Preset" ||
                (olderFamily && (tag == "CnsSetup" || tag == "Security")))
                continue;
            if (pass != 1 && take) continue;  // a selective load takes its blocks once
        }
        if (!take) continue;
        if (!known) {
            K_LOG("[FilteredLoad] : skip loading Field \"%s\". unknown name.\n", tag.c_str());
            continue;
        }
        std::vector<unsigned char> data(block->data(), block->data() + size);
        if (convert) {
            // Older data through a fresh instance with this product's defaults.
            MMS::IField* live = m_Fields.field(index);
            // The steps below skip this block alone when one of them fails, and the live field
            // stays as it was, since it is written only through filteredImport.
            if (live == nullptr) continue;
            FieldFactory factory(live);
            MMS::IField* fresh = factory.createInstance(m_Fields.fieldInfo(index)->name, nullptr, false);
            if (fresh == nullptr) continue;
            FieldCache image;
            std::vector<unsigned char> copy = data;
            // The order matters: defaults first, then the older data over them, then the image.
            // Values the older data does not have therefore carry this product's defaults.
            const bool ok = initializeFieldDefaults(index, fresh) >= 0 &&
                            fresh->importData(copy.data(), (unsigned int)copy.size(), nullptr, 0, nullptr, nullptr, 0,
                                              nullptr, 0, 0, 1, 0, 0, nullptr) >= 0 &&
                            image.storeFromField(fresh, m_Fields.fieldInfo(index)->name) >= 0;
            (void)factory.destroyInstance(fresh);
            if (!ok) continue;
            data.assign(image.exportData(), image.exportData() + image.exportDataSize());
        }
        // Taken after the conversion, which can change the size. Just the length and layout of the
        // copy matter, because filteredImport resets the marks before using it as a filter.
        std::vector<unsigned char> filter = data;
        const kerr_t rc = filteredImport(index, data, filter, tag.c_str(), full, olderFamily);
        if (rc < 0) result = rc;
    }
    // For the older family single failures do not count, as its data need not fit this console
    // entirely.
    return olderFamily ? MMSFUNC_OK : result;
}

kerr_t SelectedItemLoaderForKR::loadCurrentSettings() {
    FILECACHE::MBDF backup;
    // Reads the copy in the work folder, so the "Current" block must have been written before this
    // is called.
    if (backup.readAll(getCurrentBackupPath(true).c_str(), true, nullptr, nullptr) < 0) return kVanished;
    const bool full = whole();
    if (backup.isSameProductName(kOlderFamily)) {
        (void)loadMBDFBlocks(backup, full, 1, true);
        (void)loadMBDFBlocks(backup, full, 0, true);
        // Only what the load took is converted: with nothing but the recall
        // safe taken, the mixing and effect fields are this console's own.
        if (full) {
            (void)MixingDataConverterForDRAV::convertMixing(m_Fields.field(kMixing));
            (void)FxDataConverterForDRAV::convertFx(m_Fields.field(kFx));
        }
        if (full)
            (void)SetupDataConverterForDRAV::convertSetup(m_Fields.field(kSetup));
        else if (isSelected(Sel::RECALL_SAFE))
            (void)SetupDataConverterForDRAV::convertRecallSafeForPrevKRv400(m_Fields.field(kSetup));
        return MMSFUNC_OK;
    }
    // Both passes run even if the first one fails; the setup's error is then the one answered.
    const kerr_t a = loadMBDFBlocks(backup, full, 1, false);
    const kerr_t b = loadMBDFBlocks(backup, full, 0, false);
    return a < 0 ? a : b;
}

// ---- older data ----

void SelectedItemLoaderForKR::convertOlderData(bool olderFamily) {
    // Goes on for the older family, or for this product series with an older data version. Data of
    // the current version needs no conversion.
    if (!olderFamily && !(m_Container->isSameProductName(productSeriesName()) &&
                          needConvertVersion(m_Container->productVersion())))
        return;
    static const char* const kinds[3] = {"BankA", "BankB", "Dante"};
    for (unsigned int bank = 0; bank < 3; ++bank) {
        // Phases 4 to 6 belong to the library banks. The conversion covers the bank as it lies on
        // disk after unpacking, including libraries that stayed from before the load.
        setPhase(4 + bank, LIBRARY_LIMITS[bank]);
        const std::string directory = getLibraryFilePath(bank, false);
        if (cacheFileExists(directory)) {
            LibraryList list;
            (void)list.convert(kinds[bank], m_Fields, directory.c_str(), LIBRARY_LIMITS[bank], nullptr, this);
        }
        incrementProgress("", "library converting...", false);
    }
    for (unsigned int bank = 0; bank < 2; ++bank) {
        setPhase(7 + bank, kSceneSlots);
        // The scene banks convert their older files when they are next
        // refreshed by the device-control thread; here the step only counts.
        incrementProgress("", "scene converting...", false);
    }
}

// ---- the load ----

kerr_t SelectedItemLoaderForKR::loadProject(const std::string& projectPath, FILECACHE::FileAccessor* accessor,
                                            FILECACHE::MBDF& mbdf, volatile bool* stop,
                                            FILECACHE::IMBDFObserver* observer, const LoadItemSelector& selector,
                                            unsigned int importOption) {
    m_Selector = &selector;
    m_ImportOption = (unsigned char)importOption;
    FILECACHE::DummyMBDFObserver dummy;
    m_ErrorObserver = observer != nullptr ? observer : &dummy;
    m_Container = &mbdf;
    m_Accessor = accessor;
    m_ProjectPath = projectPath;
    // Runs on every return. Clearing the work folder's name matters most: otherwise the next load
    // would take a deleted folder as its base.
    struct Reset {
        SelectedItemLoaderForKR& l;
        ~Reset() {
            l.m_ErrorObserver = nullptr;
            l.m_Container = nullptr;
            l.m_Accessor = nullptr;
            l.m_TemporaryDirectory.clear();
        }
    } reset{*this};
    std::string base;
    // Must come before the member is set below, as it would then answer the work folder itself
    // instead of the base to create it in.
    const kerr_t tmp = getTemporaryDirectory(base);
    if (tmp < 0) return tmp;
    // A private work folder of this load, removed with what is left in it:
    // a shared, predictable one (the data root's path below the temporary
    // directory) could be planted with links by another user, and clearing
    // it would remove what is not the load's.
    QTemporaryDir work(QString::fromUtf8(base.c_str()) + QStringLiteral("/ProjectLoad-XXXXXX"));
    if (!work.isValid()) {
        K_LOG("[E] SelectedItemLoaderForKR::loadProject - no work folder in [%s]\n", base.c_str());
        return MMSFUNC_E_GENERAL;
    }
    m_TemporaryDirectory = work.path().toUtf8().toStdString();
    // Records left by an earlier load point to kept files in a folder that no longer exists.
    forgetRemoved();

    // From here until forgetRemoved near the end, a return that gives the load up must call
    // putBackRemoved first, while the work folder still exists.
    kerr_t last = prepareLoad();
    if (last < 0) {
        putBackRemoved();
        reportError(projectPath.c_str(), kPrepareFailed);
        return last;
    }
    setPhase(2, mbdf.blockNum());
    for (FILECACHE::MBDF::iterator it = mbdf.begin(); it != mbdf.end(); ++it) {
        FILECACHE::MBDFFileBlock* block = mbdf.fileBlockPtr(it);
        if (block == nullptr) continue;
        // A block whose sub-tag has no pattern is ignored and does not count as a progress step.
        const auto pattern = m_UnpackPatternMap.find(block->blockSubTag());
        if (pattern == m_UnpackPatternMap.end()) continue;
        const std::string directory = m_TemporaryDirectory + pattern->second;
        // Tested before each block that has a pattern, so a stop takes effect between two blocks
        // and not in the middle of one.
        if (FILECACHE::MBDF::checkStopFlag(stop)) {
            // What the preparation removed goes back.
            putBackRemoved();
            incrementProgress(directory.c_str(), "Aborted", true);
            return MMSFUNC_E_GENERAL;
        }
        bool ok = mbdf.cacheBlock(it, accessor) >= 0;
        if (ok) {
            (void)makePath(directory);
            // A block that fails is reported and the walk goes on, so one bad library does not end
            // the load.
            last = parseFileBlocks(it, *block, directory);
            if (last < 0) reportError(projectPath.c_str(), last);
        }
        if (mbdf.uncacheBlock(it) < 0) ok = false;
        if (!ok) {
            // A block that cannot be read or released is skipped as long as the project file is
            // still there. If the file has gone, for instance with a removed drive, the other
            // blocks cannot be read either, so the load is given up and the old files return.
            if (!cacheFileExists(projectPath)) {
                putBackRemoved();
                reportError(projectPath.c_str(), kPrepareFailed);
                return kVanished;
            }
            continue;
        }
        incrementProgress(directory.c_str(), "Extracting files...", false);
    }
    if (last >= 0) {
        const kerr_t rc = loadScenes();
        if (rc < 0) reportError(projectPath.c_str(), rc);
    }
    // Comes after unpacking so that it meets the newly written libraries.
    convertOlderData(mbdf.isSameProductName(kOlderFamily));
    // The point of no return: the moved files are given up and go with the work folder. The load
    // then answers success even if single items failed; those have gone to the error observer.
    forgetRemoved();
    finishAllProgress(projectPath.c_str(), "Finshed.");
    return MMSFUNC_OK;
}

}  // namespace MMSFUNC
