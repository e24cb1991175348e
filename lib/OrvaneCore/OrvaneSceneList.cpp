/*
 * Builds the scene, library and project file lists and decides in which thread work on them runs.
 * Each kind of list has a group that is assembled under its guard and published by one flag, which
 * the facades' lookups and the cyclic checks test. Scene stores, recalls and undos run in place in
 * the "DeviceControl" thread and are otherwise posted to it, except that an editor stores in the
 * caller's thread and, when online, sends recalls and undos to "Sync". Project saves and loads go
 * to "DeviceControl" as waiting messages and share one stop flag with the abort call.
 */
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "OrvaneCore/SyncStatusInfo.h"

#include <string.h>

#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "FileCache/FileAccessor.h"
#include "FileCache/MBDF.h"
#include "MMSFunc/LoadItemSelector.h"
#include "MMSFunc/RecursiveMutex.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneSceneFileKeeper.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "TMS/AbstractMessage.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "WMSG/WarningManager.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const unsigned int kSceneLimit = 100;
const unsigned int kFileLimit = 500;
// The general right that a project load needs.
const GeneralUserLevel kLoadProjectRight = (GeneralUserLevel)21;

struct LibraryRow {
    const char* name;
    unsigned int limit;
};
// Creation order is the category number.
const LibraryRow kLibraryRows[] = {{"BankA", 1000}, {"BankB", 1000}, {"Dante", 20}};
// The position is the scene category; the name serves both as the list's name and as its
// subfolder.
const char* const kSceneNames[] = {"BankA", "BankB"};

// One group of lists over one mutex and one field collection. The pointers
// are published only once the whole group stands, so a facade never sees a
// half-made group.
template <class List>
struct Group {
    std::mutex guard;  // creation and destruction only
    std::unique_ptr<MMSFUNC::RecursiveMutex> mutex;
    std::unique_ptr<MMSFUNC::FieldCollectionForKR> fields;
    // The position is the category the facades ask for, so lists must be added in category order.
    std::vector<std::unique_ptr<List>> lists;
    // Read without the guard by at() and cyclicCheck(). It may be true only while the vector is
    // complete and no longer changes.
    std::atomic<bool> initialized{false};

    // The lists were initialized with the fields and the mutex, so they go first and the mutex
    // last.
    void clear() {
        lists.clear();
        fields.reset();
        mutex.reset();
    }
    // The flag is tested before the vector, which may still be growing while it is false. The
    // pointer given out is not owned by the caller and ends with finalize().
    List* at(unsigned int index) {
        return initialized.load() && index < lists.size() ? lists[index].get() : nullptr;
    }
    // Fails only when the group does not stand; the status of a single list is dropped, so one
    // failing list does not keep the others from their check.
    kerr_t cyclicCheck() {
        if (!initialized.load()) return kFail;
        for (auto& list : lists) (void)list->cyclicCheck(0);
        return 0;
    }
    kerr_t finalize() {
        std::lock_guard<std::mutex> lock(guard);
        // Lowered before the lists go, so that later lookups get null. Finalizing an empty group
        // also gives 0, and the group can be initialized again afterwards.
        initialized = false;
        clear();
        return 0;
    }
};

Group<OrvaneSceneList>& scenes() {
    // Made at the first call, which C++ does once even when several threads arrive together.
    static Group<OrvaneSceneList> g;
    return g;
}
Group<OrvaneLibraryList>& libraries() {
    static Group<OrvaneLibraryList> g;
    return g;
}
Group<MMSFUNC::ExclusiveFileList>& files() {
    static Group<MMSFUNC::ExclusiveFileList> g;
    return g;
}

// Makes each missing folder from the top down: "a/b" gives "a" and then "a/b". Starting at 1 means
// a leading slash never yields an empty part; an empty path makes nothing and succeeds.
kerr_t makeSceneDirs(const std::string& path) {
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        if (!FILECACHE::FileAccessor::isDir(part.c_str()) && KLIB_FAILED(fsw_makeDir(part.c_str()))) return kFail;
    }
    return 0;
}

bool inDeviceControl() {
    // Decided by the thread's name alone. A caller without a thread object or a name counts as
    // outside, so its work is posted.
    TMS::AbstractThread* current = TMS::getCurrentThread();
    const char* name = current != nullptr ? current->getName() : nullptr;
    return name != nullptr && strcmp(name, "DeviceControl") == 0;
}

bool isEditor() { return OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_EDITOR; }

enum Online { OFFLINE, ONLINE, BUSY };

Online onlineState() {
    if (!isEditor()) return OFFLINE;
    KVariant state;
    // Outside the editor, or when the state cannot be read, the answer is OFFLINE and work stays
    // on this side. Values other than 0 and 6 count as BUSY, which refuses recalls and undos.
    if (TMS::getThreadByName("Sync")->getSysParam(state, "EditorState", 0) != 0) return OFFLINE;
    switch (state.toUInt32()) {
    case 0: return OFFLINE;
    case 6: return ONLINE;
    default: return BUSY;
    }
}

// Shows the warning and gives the failure, so that a caller can return it directly.
kerr_t busy() {
    (void)WMSG::requestWarningMessage("WMID_OPERATION_BUSY");
    return kFail;
}

// A post the thread system refuses is reported as busy.
kerr_t post(const TMS::AbstractMessage& message, const char* thread) {
    const kerr_t r = message.send(thread);
    return KLIB_FAILED(r) ? busy() : r;
}

// An answered operation names its asker and ticket; posted tells whether
// device control will answer it.
kerr_t postToDeviceControl(TMS::AbstractMessage& m, const char* answerTo, unsigned int ticket, bool& posted) {
    // Without an asker the message carries neither field, and posted stays false.
    if (answerTo != nullptr) {
        (void)m.addData("AnswerTo", answerTo);
        (void)m.addData("Ticket", ticket);
    }
    const kerr_t r = post(m, "DeviceControl");
    // Both conditions are needed: a refused post must not leave an asker waiting for an answer
    // that never comes.
    posted = answerTo != nullptr && KLIB_SUCCEEDED(r);
    return r;
}

}  // namespace

// One flag for both banks, so a recall running in BankA also refuses one in BankB.
std::atomic<bool> OrvaneSceneList::s_RecallRunning{false};
volatile bool OrvaneFileListFacade::m_AbortToSaveLoad = false;

// ---------------------------------------------------------------- routing

kerr_t OrvaneSceneList::store(const char* number, const char* title, const char* comment, const char* owner,
                              unsigned int source, unsigned int tag, MMSFUNC::ExternalOutput* output,
                              const MMSFUNC::ExternalInput* input) {
    bool posted = false;
    return routeStore(number, title, comment, owner, source, tag, output, input, nullptr, 0, posted);
}

kerr_t OrvaneSceneList::storeAnswered(const char* number, const char* title, const char* comment, const char* owner,
                                      unsigned int tag, const char* answerTo, unsigned int ticket) {
    bool posted = false;
    const kerr_t r = routeStore(number, title, comment, owner, 0, tag, nullptr, nullptr, answerTo, ticket, posted);
    // When posted is false, r is either the status of a store run in place or the failure of the
    // post, and both are final.
    return posted ? ANSWER_FOLLOWS : r;
}

kerr_t OrvaneSceneList::routeStore(const char* number, const char* title, const char* comment, const char* owner,
                                   unsigned int source, unsigned int tag, MMSFUNC::ExternalOutput* output,
                                   const MMSFUNC::ExternalInput* input, const char* answerTo, unsigned int ticket,
                                   bool& posted) {
    // An editor stores here whether or not it is online; unlike a recall, a store does not ask
    // onlineState().
    if (isEditor() || inDeviceControl())
        return ExclusiveSceneList::store(number, title, comment, owner, source, tag, output, input);
    // Null texts travel as empty strings. The category tells the receiver which bank is meant, as
    // both banks post the same command.
    TMS::AbstractMessage m = command("Scene");
    (void)m.addData("Operation", "Store");
    (void)m.addData("Status", "Do");
    (void)m.addData("Number", number != nullptr ? number : "");
    (void)m.addData("Title", title != nullptr ? title : "");
    (void)m.addData("Comment", comment != nullptr ? comment : "");
    (void)m.addData("Owner", owner != nullptr ? owner : "");
    (void)m.addData("SubscribedID", source);
    (void)m.addData("Factor", tag);
    (void)m.addData("Category", (int)m_Category);
    return postToDeviceControl(m, answerTo, ticket, posted);
}

kerr_t OrvaneSceneList::recall(const MMSFUNC::ListItemHandle& handle, unsigned int tag,
                               MMSFUNC::ExternalOutput* output, const MMSFUNC::ExternalInput* input) {
    bool posted = false;
    return routeRecall(handle, tag, output, input, nullptr, 0, posted);
}

kerr_t OrvaneSceneList::recallAnswered(const MMSFUNC::ListItemHandle& handle, unsigned int tag, const char* answerTo,
                                       unsigned int ticket) {
    bool posted = false;
    const kerr_t r = routeRecall(handle, tag, nullptr, nullptr, answerTo, ticket, posted);
    // As in storeAnswered(), ANSWER_FOLLOWS is given only for a recall that "DeviceControl"
    // accepted. A recall sent to "Sync" gives just the status of its post.
    return posted ? ANSWER_FOLLOWS : r;
}

kerr_t OrvaneSceneList::routeRecall(const MMSFUNC::ListItemHandle& handle, unsigned int tag,
                                    MMSFUNC::ExternalOutput* output, const MMSFUNC::ExternalInput* input,
                                    const char* answerTo, unsigned int ticket, bool& posted) {
    // The connection comes first, even before the thread: an online editor must not recall
    // locally, whichever thread asks.
    switch (onlineState()) {
    case BUSY: return busy();
    case ONLINE: {
        TMS::AbstractMessage m = command("Scene");
        (void)m.addData("Operation", "Recall");
        (void)m.addData("Status", "Start");
        (void)m.addData("NumberString", numberString(handle).c_str());
        // Returns without touching posted, as no asker or ticket was put into this message.
        return post(m, "Sync");
    }
    case OFFLINE: break;
    }
    // Refuses in every thread while a recall runs, also one started from inside that recall. The
    // flag covers the run only; a recall posted but not yet begun does not refuse another.
    if (s_RecallRunning.load()) return kFail;
    if (inDeviceControl()) {
        // Only code running in "DeviceControl" writes the flag, so testing and setting it in two
        // steps is enough. It must be lowered again before returning, or later recalls would be
        // refused for good.
        s_RecallRunning = true;
        const kerr_t r = ExclusiveSceneList::recall(handle, tag, output, input);
        s_RecallRunning = false;
        return r;
    }
    TMS::AbstractMessage m = command("Scene");
    (void)m.addData("Operation", "Recall");
    (void)m.addData("Status", "Do");
    (void)m.addData("Factor", tag);
    (void)m.addData("Category", (int)m_Category);
    (void)m.addData("ListIndex", handle.index());
    (void)m.addData("FileName", handle.fileName().c_str());
    return postToDeviceControl(m, answerTo, ticket, posted);
}

// Follows the same routes as routeRecall() but has no answered form and does not test
// s_RecallRunning.
kerr_t OrvaneSceneList::undoForRecall(bool checkOnly, unsigned int tag, unsigned int subscribeId) {
    switch (onlineState()) {
    case BUSY: return busy();
    case ONLINE: {
        TMS::AbstractMessage m = command("Scene");
        (void)m.addData("Operation", "RecallUndo");
        (void)m.addData("Status", "Start");
        return post(m, "Sync");
    }
    case OFFLINE: break;
    }
    if (inDeviceControl()) return ExclusiveSceneList::undoForRecall(checkOnly, tag, subscribeId);
    TMS::AbstractMessage m = command("Scene");
    (void)m.addData("Operation", "RecallUndo");
    (void)m.addData("Status", "Do");
    (void)m.addData("Factor", tag);
    (void)m.addData("SubscribeId", subscribeId);
    (void)m.addData("Category", (int)m_Category);
    return post(m, "DeviceControl");
}

namespace {
// Shared by the scene and library lists. It starts false, so nothing is refused until
// setListOperationsHeld(true).
std::atomic<bool> g_ListOperationsHeld{false};
}  // namespace

void setListOperationsHeld(bool held) { g_ListOperationsHeld = held; }
bool areListOperationsHeld() { return g_ListOperationsHeld.load(); }

bool OrvaneSceneList::isOperatable() const {
    // All four conditions must hold, with the initial sync finished for both arguments. A refusal
    // puts up a warning, so ask this only when an operation is really wanted, not to poll the
    // state.
    if (!isLinkSyncPending() && !areListOperationsHeld() && isSceneInitSyncFinished(false) &&
        isSceneInitSyncFinished(true))
        return true;
    (void)WMSG::requestWarningMessage("WMID_SCENEOPE_REFUSED");
    return false;
}

bool OrvaneLibraryList::isOperatable() const {
    // The same rule with the library's own sync state and warning. It covers the Dante list too,
    // which is of this class.
    if (!isLinkSyncPending() && !areListOperationsHeld() && isLibraryInitSyncFinished(false) &&
        isLibraryInitSyncFinished(true))
        return true;
    (void)WMSG::requestWarningMessage("WMID_LIBRARYOPE_REFUSED");
    return false;
}

// ----------------------------------------------------------------- groups

kerr_t initializeSceneLists(const char* folder, MMSFUNC::ILibraryListObserver* observer, const char* unlistedFolder) {
    Group<OrvaneSceneList>& g = scenes();
    std::lock_guard<std::mutex> lock(g.guard);
    // A second call without finalizeSceneLists() between fails and leaves the standing group
    // alone.
    if (g.initialized.load()) return kFail;
    const std::string root = folder != nullptr ? folder : ".";
    g.fields.reset(new (std::nothrow) MMSFUNC::FieldCollectionForKR());
    g.mutex.reset(new (std::nothrow) MMSFUNC::RecursiveMutex("SceneList"));
    // The order matters: the mutex pointer is tested before isValid() is called on it, and folders
    // are made only once the objects exist. A failed allocation gives null here instead of an
    // exception.
    bool ok = g.fields && g.mutex && g.mutex->isValid() && KLIB_SUCCEEDED(makeSceneDirs(root));
    for (unsigned int category = 0; ok && category < 2; ++category) {
        std::unique_ptr<OrvaneSceneList> list(new (std::nothrow) OrvaneSceneList(category));
        const std::string dir = root + "/" + kSceneNames[category];
        // Each bank gets its own subfolder, such as unlistedFolder/BankB, with the bounds of the
        // held folders: 101 files and 64 << 20 = 67108864 bytes.
        if (list && unlistedFolder != nullptr)
            list->setUnlistedFolder(std::string(unlistedFolder) + "/" + kSceneNames[category],
                                    OrvaneSceneFileKeeper::kKeptFilesMax, OrvaneSceneFileKeeper::kKeptBytesMax);
        ok = list && KLIB_SUCCEEDED(list->initialize(kSceneNames[category], *g.mutex, *g.fields, nullptr, nullptr,
                                                      dir.c_str(), kSceneLimit, observer));
        // Added only after a successful initialize(), so the position equals the category. The
        // first failure ends the loop, and the whole group is dropped below.
        if (ok) g.lists.push_back(std::move(list));
    }
    if (!ok) {
        K_LOG("[E] initializeSceneLists - cannot make the scene lists in '%s'.\n", root.c_str());
        // Brings the group back to empty, so that a later call can try again.
        g.clear();
        return kFail;
    }
    // Comes last: from here on other threads may take the lists without the guard.
    g.initialized = true;
    return 0;
}

kerr_t initializeLibraryLists(const char* folder, MMSFUNC::ILibraryListObserver* observer) {
    Group<OrvaneLibraryList>& g = libraries();
    std::lock_guard<std::mutex> lock(g.guard);
    if (g.initialized.load()) return kFail;
    const std::string root = folder != nullptr ? folder : ".";
    g.fields.reset(new (std::nothrow) MMSFUNC::FieldCollectionForKR());
    g.mutex.reset(new (std::nothrow) MMSFUNC::RecursiveMutex("LibraryList"));
    bool ok = g.fields && g.mutex && g.mutex->isValid() && KLIB_SUCCEEDED(makeSceneDirs(root));
    // The row order fixes the categories: "Dante" is the third row, so libraryList(2) finds it,
    // with its limit of 20 items instead of 1000.
    for (const LibraryRow& row : kLibraryRows) {
        if (!ok) break;
        std::unique_ptr<OrvaneLibraryList> list(new (std::nothrow) OrvaneLibraryList());
        const std::string dir = root + "/" + row.name;
        ok = list && KLIB_SUCCEEDED(list->initialize(row.name, *g.mutex, *g.fields, dir.c_str(), row.limit, observer));
        if (ok) g.lists.push_back(std::move(list));
    }
    if (!ok) {
        K_LOG("[E] initializeLibraryLists - cannot make the library lists in '%s'.\n", root.c_str());
        g.clear();
        return kFail;
    }
    g.initialized = true;
    return 0;
}

kerr_t initializeFileLists(const char* folder, MMSFUNC::ILibraryListObserver* observer) {
    Group<MMSFUNC::ExclusiveFileList>& g = files();
    std::lock_guard<std::mutex> lock(g.guard);
    if (g.initialized.load()) return kFail;
    // The single list works in this folder itself, without a subfolder, and the folder is not made
    // here as it is for scenes and libraries.
    const char* root = folder != nullptr ? folder : ".";
    g.fields.reset(new (std::nothrow) MMSFUNC::FieldCollectionForKR());
    g.mutex.reset(new (std::nothrow) MMSFUNC::RecursiveMutex("FileList"));
    std::unique_ptr<MMSFUNC::ExclusiveFileList> list(new (std::nothrow) MMSFUNC::ExclusiveFileList());
    const bool ok = g.fields && g.mutex && g.mutex->isValid() && list &&
                    KLIB_SUCCEEDED(list->initialize("FileList", *g.mutex, *g.fields, root, kFileLimit, false, observer));
    if (!ok) {
        K_LOG("[E] initializeFileLists - cannot make the project file list in '%s'.\n", root);
        // The list is still held by the local pointer, where clear() would not reach it. It may
        // already refer to the group's mutex and fields, so it must go before they do.
        list.reset();
        g.clear();
        return kFail;
    }
    g.lists.push_back(std::move(list));
    g.initialized = true;
    return 0;
}

kerr_t finalizeSceneLists() { return scenes().finalize(); }
kerr_t finalizeLibraryLists() { return libraries().finalize(); }
kerr_t finalizeFileLists() { return files().finalize(); }
kerr_t cyclicCheckSceneLists() { return scenes().cyclicCheck(); }
kerr_t cyclicCheckLibraryLists() { return libraries().cyclicCheck(); }
kerr_t cyclicCheckFileLists() { return files().cyclicCheck(); }

// ---------------------------------------------------------------- facades

MMSFUNC::ISceneList* OrvaneSceneListFacade::sceneList(unsigned int category) const {
    return scenes().at(category);
}

MMSFUNC::ILibraryList* OrvaneLibraryListFacade::libraryList(unsigned int category) const {
    return libraries().at(category);
}

// This group holds one list, so the index is fixed; null before it is initialized and after it is
// finalized.
MMSFUNC::IFileList* OrvaneFileListFacade::fileList() const { return files().at(0); }

kerr_t OrvaneFileListFacade::chDir(const char* path) const {
    TMS::AbstractMessage m = command("ChangeDir");
    (void)m.addData("Path", path != nullptr ? path : "");
    return m.sendWithWaiting("DeviceControl");
}

kerr_t OrvaneFileListFacade::saveProjectFile(const char* folder, const char* nameWithoutExtension,
                                             const char* comment, const char* oldFileName) const {
    // Clears a stop left by an earlier abort, which would otherwise end this save at once. It is
    // done before sending, so that an abort made while the save runs is not wiped out.
    FILECACHE::MBDF::setStopFlag(&m_AbortToSaveLoad, false);
    TMS::AbstractMessage m = command("SaveProject");
    (void)m.addData("FileNameWithoutExtension", nameWithoutExtension != nullptr ? nameWithoutExtension : "");
    (void)m.addData("Comment", comment != nullptr ? comment : "");
    // Path and OldFileName are left out when null, so the receiver can tell a missing one from an
    // empty one; name and comment become empty strings instead.
    if (folder != nullptr) (void)m.addData("Path", folder);
    if (oldFileName != nullptr) (void)m.addData("OldFileName", oldFileName);
    return m.sendWithWaiting("DeviceControl");
}

kerr_t OrvaneFileListFacade::loadProjectFile(const char* folder, const char* fileName,
                                             const MMSFUNC::LoadItemSelector* selection) const {
    OrvaneUserLevelFacade level;
    // The right is checked in the caller's thread before anything is sent. A refused load leaves
    // the stop flag untouched, so it cannot cancel an abort meant for a running save.
    if (!level.isPermitted(kLoadProjectRight, 0)) {
        (void)level.sendWarningMessage();
        return kFail;
    }
    FILECACHE::MBDF::setStopFlag(&m_AbortToSaveLoad, false);
    TMS::AbstractMessage m = command("LoadProject");
    (void)m.addData("FileName", fileName != nullptr ? fileName : "");
    if (folder != nullptr) (void)m.addData("Path", folder);
    // The selection adds its own fields to the message; with null the message carries none.
    if (selection != nullptr) (void)selection->toMessage(m);
    return m.sendWithWaiting("DeviceControl");
}

kerr_t OrvaneFileListFacade::abortToSaveLoadProjectFile() const {
    // Raises the flag and returns at once, so the 0 does not mean that the save or load has ended.
    // The flag is static, so any facade object can stop work begun through another, and it stays
    // raised until the next save or permitted load clears it.
    FILECACHE::MBDF::setStopFlag(&m_AbortToSaveLoad, true);
    return 0;
}

}  // namespace ORVANE
