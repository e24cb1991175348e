// The "DeviceControl" thread's command messages: project files, scene
// operations and the scene notices to "Sync" and the remote servers.
#include "OrvaneCore/OrvaneDeviceControlThread.h"
#include "OrvaneCore/OrvaneDeviceControlThread_p.h"

namespace ORVANE {

void OrvaneDeviceControlThread::sendToRunning(const char* thread, const TMS::AbstractMessage& message) {
    TMS::AbstractThread* target = TMS::getThreadByName(thread);
    if (target != nullptr && target->getStatus() >= TMS::STOP) (void)target->sendMessageWithWaiting(message);
}
kerr_t OrvaneDeviceControlThread::onReceiveMessage(const TMS::AbstractMessage& message) {
    if (message.messageType() == TMS::MSG_TYPE_USER && message.messageId() == 0) return executeCommand(message);
    if (message.messageType() == TMS::MSG_TYPE_USER && message.messageId() == DiagFramework::DIAG_MSG_REQUEST)
        return m_Services->housekeeping.onDiagRequest(message);
    if (message.messageType() == TMS::MSG_TYPE_USER && message.messageId() == DiagFramework::DIAG_MSG_RESULT)
        return m_Services->housekeeping.onDiagResult(message);
    return OrvaneAppThread::onReceiveMessage(message);
}

kerr_t OrvaneDeviceControlThread::saveProjectFile(const TMS::AbstractMessage& message) {
    MMSFUNC::IFileList* list = OrvaneFileListFacade().fileList();
    if (list == nullptr) return kFail;
    const bool silent = strcmp(textOf(message, "Option"), "Silently") == 0;
    TMS::AbstractMessage start = command("SaveProject");
    (void)start.addData("Status", "Start");
    sendToRunning("GUIBridge", start);
    kerr_t result = m_CurrentBackup.backupMMS();
    result |= m_ListBackup.backupMMS();
    const char* name = textOf(message, "FileNameWithoutExtension");
    const char* comment = textOf(message, "Comment");
    FILECACHE::IMBDFObserver* progress = silent ? nullptr : this;
    if (message.data("Path").toString() != nullptr) {
        result |= list->saveProject(textOf(message, "Path"), name, comment, nullptr,
                                    &OrvaneFileListFacade::m_AbortToSaveLoad, progress, 0, 0);
    } else {
        MMSFUNC::ListItemHandle old;
        const char* oldName = textOf(message, "OldFileName");
        if (oldName[0] != '\0') old = list->item(oldName);
        MMSFUNC::ListItemHandle saved;
        result |= list->saveProject(&saved, old.isValid() ? &old : nullptr, name, comment, nullptr,
                                    &OrvaneFileListFacade::m_AbortToSaveLoad, progress, 0, 0);
    }
    TMS::AbstractMessage end = command("SaveProject");
    (void)end.addData("Status", "End");
    sendToRunning("GUIBridge", end);
    return result;
}
TMS::AbstractMessage OrvaneDeviceControlThread::sceneNotice(const char* operation, const char* status,
                                                            unsigned int factor, const char* number) {
    TMS::AbstractMessage m = command("Scene");
    (void)m.addData("Operation", operation);
    (void)m.addData("Status", status);
    (void)m.addData("Factor", factor);
    (void)m.addData("NumberString", number != nullptr ? number : "");
    return m;
}
void OrvaneDeviceControlThread::sendSceneNotice(const char* operation, const char* status, unsigned int factor,
                                                const char* number, const char* const* threads) {
    const TMS::AbstractMessage m = sceneNotice(operation, status, factor, number);
    for (; *threads != nullptr; ++threads) sendToRunning(*threads, m);
}
void OrvaneDeviceControlThread::sendRemoteNotices() {
    std::vector<TMS::AbstractMessage> notices;
    notices.swap(m_RemoteNotices);
    for (const TMS::AbstractMessage& m : notices)
        for (const char* const* t = kToRemote; *t != nullptr; ++t) sendToRunning(*t, m);
}
// After a store or a recall the scene is current and unmodified: an edit
// noticed before it is old news, and the titles and comments the list writes
// next are the operation's own.
void OrvaneDeviceControlThread::ownSceneWrites() {
    if (isClient()) return;
    m_SceneEditNotice[0] = m_SceneEditNotice[1] = 0;
    m_SceneOwnWrites = true;
}
// On the list tick: a pending notice becomes due, a due one goes out, so the
// remote controls hear of an edit once, a tick after the last one.
void OrvaneDeviceControlThread::sceneEditNotice() {
    if (isClient()) return;
    if (m_SceneEditNotice[1] != 0) {
        m_SceneEditNotice[1] = 0;
        const KVariant last =
            m_Watched[W_SETUP_LAST_SCENE].isResolved() ? m_Watched[W_SETUP_LAST_SCENE].getValue() : KVariant();
        TMS::AbstractMessage m = command("Scene");
        (void)m.addData("Operation", "Edit");
        (void)m.addData("Status", "End");
        (void)m.addData("Factor", (int)0);
        (void)m.addData("NumberString", last.toString() != nullptr ? last.toString() : "");
        for (const char* const* t = kToRemote; *t != nullptr; ++t) sendToRunning(*t, m);
    } else if (m_SceneEditNotice[0] != 0) {
        m_SceneEditNotice[0] = 0;
        m_SceneEditNotice[1] = 1;
    }
}
void OrvaneDeviceControlThread::sendLastSceneNotice() {
    KVariant last = m_Watched[W_SETUP_LAST_SCENE].isResolved() ? m_Watched[W_SETUP_LAST_SCENE].getValue() : KVariant();
    const char* number = last.toString();
    TMS::AbstractMessage m = command("Scene");
    (void)m.addData("Operation", "Recall");
    (void)m.addData("Status", "End");
    (void)m.addData("Factor", 0);
    (void)m.addData("NumberString", number != nullptr ? number : "");
    sendToRunning("SCPServer", m);
    sendToRunning("OSCServer", m);
}
kerr_t OrvaneDeviceControlThread::loadProjectFile(const TMS::AbstractMessage& message) {
    TMS::AbstractThread* sync = TMS::getThreadByName("Sync");
    (void)command("Disconnect").sendWithWaiting(*sync);
    TMS::AbstractMessage start = command("LoadProject");
    (void)start.addData("Status", "Start");
    sendToRunning("FPGA", start);
    sendToRunning("GUIBridge", start);
    if (m_Watched[W_VOLATILE_OSCILLATOR].isResolved())
        (void)m_Watched[W_VOLATILE_OSCILLATOR].setValue(KVariant(0u), 0, 1, 0, 0, 0);
    kerr_t result = m_CurrentBackup.backupMMS();
    result |= m_ListBackup.backupMMS();

    stopListChecks();

    const MMSFUNC::LoadItemSelector selector(message);
    const MMSFUNC::LoadItemSelector* selection = selector.isValid() ? &selector : nullptr;
    MMSFUNC::IFileList* list = OrvaneFileListFacade().fileList();
    kerr_t loaded = kFail;
    if (list != nullptr) {
        if (message.data("Path").toString() != nullptr) {
            loaded = list->load(textOf(message, "Path"), textOf(message, "FileName"),
                                &OrvaneFileListFacade::m_AbortToSaveLoad, selection, this, 0);
        } else {
            const MMSFUNC::ListItemHandle item = list->item(textOf(message, "FileName"));
            loaded = list->load(item, &OrvaneFileListFacade::m_AbortToSaveLoad, selection, this, 0);
        }
    }
    result |= loaded;

    const OrvaneSceneListFacade scenes;
    const OrvaneLibraryListFacade libraries;
    for (unsigned int i = 0; i < 2; ++i)
        if (MMSFUNC::ISceneList* bank = scenes.sceneList(i)) (void)bank->refreshFilterCache(nullptr);
    for (unsigned int i = 0; i < 3; ++i)
        if (MMSFUNC::ILibraryList* bank = libraries.libraryList(i)) (void)bank->refreshRecallSafeCache();
    // A full load replaced the backup files. A failed one may have replaced
    // only some, or half of one: then the copies written before the load are
    // put back instead of whatever the load left.
    if (selection == nullptr) {
        if (KLIB_FAILED(loaded)) {
            result |= m_CurrentBackup.backupMMSForcely();
            result |= m_ListBackup.backupMMSForcely();
        } else {
            result |= m_CurrentBackup.restoreMMS();
            result |= m_ListBackup.restoreMMS();
        }
    }
    (void)sendMemoryEvent(EVENT_RECALLED);
    (void)sendMemoryEvent(EVENT_PROJECT_CHANGED);
    (void)sendMemoryEvent(EVENT_USER_LEVEL_CHANGED);
    restartListChecks(true);
    (void)sendMemoryEvent(EVENT_SCENE_LIST_CHANGED);
    (void)sendMemoryEvent(EVENT_LIBRARY_LIST_CHANGED);
    (void)sendMemoryEvent(EVENT_DANTE_LIBRARY_LIST_CHANGED);
    if (KLIB_FAILED(result)) K_LOG("[E] OrvaneDeviceControlThread::onReceiveMessage - load project file failed!\n");
    sendLastSceneNotice();
    TMS::AbstractMessage end = command("LoadProject");
    (void)end.addData("Status", "End");
    sendToRunning("FPGA", end);
    sendToRunning("GUIBridge", end);
    (void)command("Connect").sendWithWaiting(*sync);
    return result;
}
void OrvaneDeviceControlThread::answerScene(const TMS::AbstractMessage& message, kerr_t result) {
    if (!answerOwed(message)) return;
    const char* to = message.data("AnswerTo").toString();
    const char* operation = textOf(message, "Operation");
    TMS::AbstractMessage m = command("Re:Scene");
    (void)m.addData("Operation", operation);
    (void)m.addData("Ticket", message.data("Ticket").toUInt32());
    (void)m.addData("Factor", message.data("Factor").toUInt32());
    (void)m.addData("Result", (unsigned int)result);
    // Posted: the asking thread may be sending to this one with waiting.
    if (KLIB_FAILED(m.send(to)))
        K_LOG("[E] OrvaneDeviceControlThread::answerScene - the end of a %s could not reach \"%s\"\n", operation, to);
}
kerr_t OrvaneDeviceControlThread::sceneCommand(const TMS::AbstractMessage& message) {
    const char* operation = textOf(message, "Operation");
    const char* status = textOf(message, "Status");
    const bool store = strcmp(operation, "Store") == 0 && strcmp(status, "Do") == 0;
    const bool recall = strcmp(operation, "Recall") == 0 && strcmp(status, "Do") == 0;
    MMSFUNC::ISceneList* bank = OrvaneSceneListFacade().sceneList((unsigned int)message.data("Category").toInt32());
    if (bank == nullptr) {
        if (store || recall) answerScene(message, kFail);
        return 0;
    }
    const unsigned int factor = message.data("Factor").toUInt32();
    MMSFUNC::ListItemHandle item;
    (void)item.set(message.data("ListIndex").toUInt32(), textOf(message, "FileName"));
    MMSFUNC::MMSAddress& recallStatus = m_Watched[W_CSTATUS_RECALL_STATUS];
    if (store) {
        const kerr_t r = bank->store(textOf(message, "Number"), textOf(message, "Title"), textOf(message, "Comment"),
                                     textOf(message, "Owner"), message.data("SubscribedID").toUInt32(), factor,
                                     nullptr, nullptr);
        if (KLIB_FAILED(r)) {
            (void)WMSG::requestWarningMessage("WMID_CANNOT_STORE");
            K_LOG("[W] OrvaneDeviceControlThread - scene %s not stored (0x%08X)%s\n",
                  KLIB::LogText(textOf(message, "Number")).c_str(), (unsigned int)r,
                  m_AsideKept ? ": the memories are kept aside for a synchronisation" : "");
        }
        m_LastStoreResult.store(r, std::memory_order_release);
        m_StoresHandled.fetch_add(1, std::memory_order_acq_rel);
        // The others hear of the store before its asker is answered.
        sendRemoteNotices();
        answerScene(message, r);
    } else if (strcmp(operation, "Recall") == 0) {
        if (recall) {
            // The asker is answered before it hears that the scene is
            // current, as when its answer came at the hand-over; a recall
            // that failed leaves the last scene and tells nobody it is
            // current.
            m_HoldRecallEnd = true;
            m_RecallEnded = false;
            if (recallStatus.isResolved()) (void)recallStatus.setValue(KVariant(1u), 0, 1, 0, 0, 0);
            const kerr_t r = bank->recall(item, factor, nullptr, nullptr);
            if (recallStatus.isResolved()) (void)recallStatus.setValue(KVariant(0u), 0, 1, 0, 0, 0);
            if (KLIB_FAILED(r)) (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
            if (m_RecallEnded) {
                recalled(m_HeldRecallFactor, m_HeldRecallNumber, KLIB_SUCCEEDED(r));
                recallDone();
            }
            m_HoldRecallEnd = false;
            m_RecallEnded = false;
            answerScene(message, r);
            sendRemoteNotices();
        } else if (strcmp(status, "Start") == 0) {
            (void)onSceneListOperated(bank, item, MMSFUNC::ACTION_RECALL_BEGIN, factor);
        } else if (strcmp(status, "End") == 0) {
            (void)onSceneListOperated(bank, item, MMSFUNC::ACTION_RECALL_END, factor);
        }
    } else if (strcmp(operation, "RecallUndo") == 0 && strcmp(status, "Do") == 0) {
        if (recallStatus.isResolved()) (void)recallStatus.setValue(KVariant(1u), 0, 1, 0, 0, 0);
        const kerr_t r = bank->undoForRecall(false, factor, message.data("SubscribeId").toUInt32());
        if (recallStatus.isResolved()) (void)recallStatus.setValue(KVariant(0u), 0, 1, 0, 0, 0);
        (void)WMSG::requestWarningMessage(KLIB_FAILED(r) ? "WMID_CANNOT_RECALLUNDO" : "WMID_UNDORECALLED_SCENE");
    } else if (strcmp(operation, "ListCompensation") == 0) {
        // The names follow what is on disk: the list may not have taken in
        // every file that arrived yet, and names it lacks would go.
        for (unsigned int i = 0; i < 2; ++i)
            if (MMSFUNC::ISceneList* bank = OrvaneSceneListFacade().sceneList(i)) {
                (void)bank->refresh();
                (void)bank->compensateMMS();
            }
        // Names that follow the banks are no edit the peer lacks.
        m_UpkeepField = kFieldSceneList;
        (void)onChangeMMSParam();
        m_UpkeepField = ~0u;
    } else if (strcmp(operation, "ClearGarbageFiles") == 0) {
        for (unsigned int i = 0; i < 2; ++i)
            if (MMSFUNC::ISceneList* bank = OrvaneSceneListFacade().sceneList(i)) (void)bank->clearGarbageFiles();
    }
    return 0;
}
kerr_t OrvaneDeviceControlThread::executeCommand(const TMS::AbstractMessage& message) {
    const char* name = message.data("CommandName").toString();
    if (name == nullptr) return 0;
    if (strcmp(name, "Initialize") == 0) {
        const char* target = textOf(message, "Target");
        const kerr_t r = initializeMemories(target);
        if (KLIB_FAILED(r)) K_LOG("[E] OrvaneDeviceControlThread::onReceiveMessage - initialize failed!\n");
        TMS::AbstractMessage reply = command("Re:Initialize");
        (void)reply.addData("Target", target);
        (void)reply.addData("Result", (unsigned int)r);
        (void)reply.sendWithWaiting("GUIBridge");
    } else if (strcmp(name, "Backup") == 0) {
        const char* target = textOf(message, "Target");
        const kerr_t r = backupMemories(target);
        if (KLIB_FAILED(r)) K_LOG("[E] OrvaneDeviceControlThread::onReceiveMessage - backup failed!\n");
        m_LastBackupResult.store(r, std::memory_order_release);
        m_BackupsHandled.fetch_add(1, std::memory_order_acq_rel);
        TMS::AbstractMessage reply = command("Re:Backup");
        (void)reply.addData("Target", target);
        (void)reply.addData("Reason", textOf(message, "Reason"));
        (void)reply.addData("Result", (unsigned int)r);
        (void)reply.sendWithWaiting("GUIBridge");
    } else if (strcmp(name, "ChangeDir") == 0) {
        MMSFUNC::IFileList* list = OrvaneFileListFacade().fileList();
        if (list == nullptr || KLIB_FAILED(list->chDir(textOf(message, "Path"), false)))
            K_LOG("[E] OrvaneDeviceControlThread::onReceiveMessage - change directory failed!\n");
    } else if (strcmp(name, "SaveProject") == 0) {
        (void)saveProjectFile(message);
    } else if (strcmp(name, "LoadProject") == 0) {
        (void)loadProjectFile(message);
    } else if (strcmp(name, "Scene") == 0) {
        (void)sceneCommand(message);
    } else if (strcmp(name, "FlushStorage") == 0) {
        (void)fsw_sync();
    } else if (strcmp(name, "SaveLog") == 0) {
        const char* operation = textOf(message, "Operation");
        if (strcmp(operation, "Start") == 0)
            (void)m_Services->log.start();
        else if (strcmp(operation, "Stop") == 0)
            (void)m_Services->log.stop();
    } else if (strcmp(name, "PrepareToSync") == 0) {
        (void)prepareToSync(message);
    } else if (strcmp(name, "Synchronize") == 0) {
        (void)synchronize(message);
    } else if (strcmp(name, "MarkEdits") == 0) {
        markEdits(message);
    } else if (strcmp(name, "TakeIn") == 0) {
        takeIn(message);
    }
    return 0;
}

}  // namespace ORVANE
