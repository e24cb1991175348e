// The process-wide memory lists: two scene banks, two channel library banks,
// the Dante patch library and the project files on the storage. The
// "DeviceControl" thread creates and checks them; every other thread reaches
// them through the stateless facades below.
#ifndef ORVANECORE_ORVANESCENELIST_H
#define ORVANECORE_ORVANESCENELIST_H

#include <atomic>

#include "MMSFunc/mmsf_FileList.h"
#include "MMSFunc/mmsf_LibraryList.h"
#include "MMSFunc/mmsf_SceneList.h"

namespace MMSFUNC {
class LoadItemSelector;
}

namespace ORVANE {

// A scene bank that decides where a store, recall or recall undo runs: in
// the "DeviceControl" thread, in the caller's (editor stores) or, when the
// editor is connected, on the console through "Sync".
class OrvaneSceneList : public MMSFUNC::ExclusiveSceneList {
public:
    explicit OrvaneSceneList(unsigned int category) : m_Category(category) {}
    unsigned int category() const { return m_Category; }

    kerr_t store(const char* number, const char* title, const char* comment, const char* owner, unsigned int source,
                 unsigned int tag, MMSFUNC::ExternalOutput* output, const MMSFUNC::ExternalInput* input) override;
    kerr_t recall(const MMSFUNC::ListItemHandle& handle, unsigned int tag, MMSFUNC::ExternalOutput* output,
                  const MMSFUNC::ExternalInput* input) override;
    kerr_t undoForRecall(bool checkOnly, unsigned int tag, unsigned int subscribeId) override;
    bool isOperatable() const override;

    // As store, for a caller that wants its end: a store posted to
    // "DeviceControl" is answered to the thread answerTo, once it has ended,
    // by a posted "Re:Scene" message (Operation "Store", "Ticket" ticket,
    // "Factor" tag, "Result" the store's status); ANSWER_FOLLOWS then. A
    // store run in place gives its own status.
    static constexpr kerr_t ANSWER_FOLLOWS = 1;
    kerr_t storeAnswered(const char* number, const char* title, const char* comment, const char* owner,
                         unsigned int tag, const char* answerTo, unsigned int ticket);
    // As recall, answered the same way (Operation "Recall") once the recall
    // posted to "DeviceControl" has run; a recall refused or run in place
    // gives its own status.
    kerr_t recallAnswered(const MMSFUNC::ListItemHandle& handle, unsigned int tag, const char* answerTo,
                          unsigned int ticket);

    // Set while a recall runs inside "DeviceControl".
    static bool isRecallRunning() { return s_RecallRunning.load(); }

private:
    kerr_t routeStore(const char* number, const char* title, const char* comment, const char* owner,
                      unsigned int source, unsigned int tag, MMSFUNC::ExternalOutput* output,
                      const MMSFUNC::ExternalInput* input, const char* answerTo, unsigned int ticket, bool& posted);
    kerr_t routeRecall(const MMSFUNC::ListItemHandle& handle, unsigned int tag, MMSFUNC::ExternalOutput* output,
                       const MMSFUNC::ExternalInput* input, const char* answerTo, unsigned int ticket, bool& posted);

    const unsigned int m_Category;
    static std::atomic<bool> s_RecallRunning;
};

class OrvaneLibraryList : public MMSFUNC::ExclusiveLibraryList {
public:
    bool isOperatable() const override;
};

// Whole scene files that no number names go to unlistedFolder/<bank> (null:
// they are removed, each named in the log).
// While memories kept aside are owed (a put-back failed and is tried again),
// the banks' own operations (store, remove, copy, edit) are refused with the
// lists' warnings: the next try would undo them.
void setListOperationsHeld(bool held);
bool areListOperationsHeld();

kerr_t initializeSceneLists(const char* folder, MMSFUNC::ILibraryListObserver* observer,
                            const char* unlistedFolder = nullptr);
kerr_t initializeLibraryLists(const char* folder, MMSFUNC::ILibraryListObserver* observer);
kerr_t initializeFileLists(const char* folder, MMSFUNC::ILibraryListObserver* observer);
kerr_t finalizeSceneLists();
kerr_t finalizeLibraryLists();
kerr_t finalizeFileLists();
kerr_t cyclicCheckSceneLists();
kerr_t cyclicCheckLibraryLists();
kerr_t cyclicCheckFileLists();

class OrvaneSceneListFacade {
public:
    // 0 bank A, 1 bank B; null otherwise or before the lists exist.
    MMSFUNC::ISceneList* sceneList(unsigned int category) const;
};

class OrvaneLibraryListFacade {
public:
    // 0 bank A, 1 bank B, 2 Dante; null otherwise.
    MMSFUNC::ILibraryList* libraryList(unsigned int category) const;
};

class OrvaneFileListFacade {
public:
    MMSFUNC::IFileList* fileList() const;
    kerr_t chDir(const char* path) const;
    kerr_t saveProjectFile(const char* folder, const char* nameWithoutExtension, const char* comment,
                           const char* oldFileName) const;
    kerr_t loadProjectFile(const char* folder, const char* fileName, const MMSFUNC::LoadItemSelector* selection) const;
    kerr_t abortToSaveLoadProjectFile() const;
    volatile bool* getSaveLoadAbortFlag() const { return &m_AbortToSaveLoad; }

    // Polled by the running save or load; the lists take a plain flag.
    static volatile bool m_AbortToSaveLoad;
};

}  // namespace ORVANE

#endif
