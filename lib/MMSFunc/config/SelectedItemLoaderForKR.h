// This family's selective project load: the pre-check of the library bank
// counts and the load of the items a load-item selector names (scene banks,
// library banks, parts of the current settings), with older data converted.
//
// What the load removes from the banks before unpacking is kept in the
// temporary directory and put back when the load is stopped or fails;
// every name from the project or from the scene list is joined through the
// name guard before it touches a file. Runs in the device-control thread.
#ifndef MMSFUNC_CONFIG_SELECTEDITEMLOADERFORKR_H
#define MMSFUNC_CONFIG_SELECTEDITEMLOADERFORKR_H

#include <map>
#include <string>
#include <vector>

#include "FileCache/MBDF.h"
#include "MMSFunc/SelectedItemLoader.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/mmsf_LibraryObserver.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

// The pre-check's estimate of the library banks after the load.
struct LoadPreCheckResult {
    unsigned int bankA;
    unsigned int bankB;
    unsigned int dante;
};

// Receives the estimate of a refused load (the GUI root, which warns
// "Exceed Maximum Number").
class ILoadPreCheckReceiver {
public:
    virtual ~ILoadPreCheckReceiver() {}
    virtual void notifyLoadPreCheckResult(const LoadPreCheckResult& result) = 0;
};

class SelectedItemLoaderForKR : public SelectedItemLoader, public ILibraryProgress {
public:
    static constexpr unsigned int PROGRESS_TOTAL = 550;
    static const unsigned int LIBRARY_LIMITS[3];  // 1000, 1000, 20

    SelectedItemLoaderForKR();
    ~SelectedItemLoaderForKR() override;

    // Both return the previous setting; the receiver is not owned. An empty
    // directory means the system's temporary path.
    static ILoadPreCheckReceiver* setPreCheckReceiver(ILoadPreCheckReceiver* receiver);
    static std::string setTemporaryDirectoryForTest(const std::string& directory);

    kerr_t loadProject(const std::string& projectPath, FILECACHE::FileAccessor* accessor, FILECACHE::MBDF& mbdf,
                       volatile bool* stop, FILECACHE::IMBDFObserver* observer, const LoadItemSelector& selector,
                       unsigned int importOption) override;
    kerr_t getTemporaryDirectory(std::string& directory) override;
    bool checkForExecutable(FILECACHE::MBDF& mbdf, FILECACHE::IMBDFObserver* observer,
                            const LoadItemSelector& selector, volatile bool* stop) override;
    kerr_t doProgress(const char* name, const char* text, bool done) override;

    kerr_t estimateNumLibraries(unsigned int& a, unsigned int& b, unsigned int& dante, FILECACHE::MBDF& mbdf);
    kerr_t isThisLoadExecutable(bool& executable, LoadPreCheckResult& result, FILECACHE::MBDF& mbdf);
    kerr_t countCurrentLibraries(unsigned int& count, unsigned int& protectedCount, unsigned int bank);
    unsigned int calcNumLibraries(unsigned int current, unsigned int protectedCount, unsigned int inFile,
                                  unsigned int overlap, unsigned int bank) const;
    kerr_t getLibraryProperties(bool& protect, std::string& chType, const std::string& directory,
                                const std::string& fileName);
    bool isLibraryLoadTarget(const std::string& chType, bool protect, unsigned int bank, const char* fileName);
    void notifyPrecheckResult(const LoadPreCheckResult& result);

    std::string getUserDataPath(bool temporary);
    std::string getCurrentBackupPath(bool temporary);
    std::string getSceneListPath(bool temporary);
    std::string getSceneFilePath(unsigned int bank, bool temporary);
    std::string getLibraryFilePath(unsigned int bank, bool temporary);
    static std::string getBankDir(unsigned int bank);
    static std::string getLibraryBankDir(unsigned int bank);

private:
    struct Removed {
        std::string from;  // the file's place in its bank
        std::string kept;  // its copy in the temporary directory
    };

    bool isSelected(unsigned int index) const;
    bool overwrites() const;
    bool whole() const;

    kerr_t prepareLoad();
    kerr_t deleteScenes(unsigned int bank, bool keepProtected);
    kerr_t deleteLibraries(unsigned int bank);
    kerr_t keepAndRemove(const std::string& directory, const std::string& name);
    void putBackRemoved();
    void forgetRemoved();

    kerr_t parseFileBlocks(FILECACHE::MBDF::iterator it, FILECACHE::MBDFFileBlock& block,
                           const std::string& directory);
    kerr_t loadLibrary(FILECACHE::MBDFFileBlock& block, unsigned int bank);
    kerr_t writeBlockFile(FILECACHE::MBDFFileBlock& block, const std::string& directory);
    kerr_t loadScenes();
    kerr_t loadCurrentSettings();
    kerr_t loadMBDFBlocks(FILECACHE::MBDF& backup, bool full, unsigned int pass, bool olderFamily);
    kerr_t importMMSData(unsigned int fieldIndex, const std::vector<unsigned char>& data,
                         std::vector<unsigned char>* filter);
    kerr_t filteredImport(unsigned int fieldIndex, const std::vector<unsigned char>& data,
                          std::vector<unsigned char>& filter, const char* subTag, bool full, bool olderFamily);
    void convertOlderData(bool olderFamily);

    void setPhase(unsigned int phase, unsigned int steps);
    void initProgress();
    void incrementProgress(const char* name, const char* text, bool done);
    unsigned int scaleToProgress(unsigned int step) const;
    static void getProgressThisPhase(unsigned int& start, unsigned int& end, unsigned int phase);
    void finishAllProgress(const char* name, const char* text);
    void reportError(const char* path, kerr_t status);

    FieldCollectionForKR m_Fields;
    const LoadItemSelector* m_Selector;
    unsigned char m_ImportOption;
    FILECACHE::IMBDFObserver* m_Observer;       // progress, from the pre-check
    FILECACHE::IMBDFObserver* m_ErrorObserver;  // errors, from the load
    volatile bool* m_Stop;
    unsigned int m_CurrentLibraries[3];
    unsigned int m_BankFill[3];
    std::map<std::string, FILECACHE::MBDF::iterator> m_SceneBlocks[2];
    FILECACHE::MBDF* m_Container;
    FILECACHE::FileAccessor* m_Accessor;
    std::string m_ProjectPath;
    std::string m_TemporaryDirectory;
    std::vector<Removed> m_Removed;
    unsigned int m_ProgressBase;
    unsigned int m_ProgressTotal;
    unsigned int m_Phase;
    unsigned int m_Step;
    unsigned int m_Steps;
};

}  // namespace MMSFUNC

#endif
