// The "DeviceControl" thread as the observer of the scene, library and file
// lists and of the container files' progress.
#include "OrvaneCore/OrvaneDeviceControlThread.h"
#include "OrvaneCore/OrvaneDeviceControlThread_p.h"

namespace ORVANE {

// Turns callbacks from the lists, the storage and the container files into marks, notices and
// parameter writes. Plain list changes only set a bit in m_ListChanged, 1 for changed and 2 for
// reloaded; the thread's timer does the refresh and sends the events. Scene recalls and stores do
// more: they move the last scene, clear the edit flag and tell the sync side and the remote
// controls. A recall's end is either finished at once through recalled and then recallDone, or
// held for the command that started it. File progress goes to the GUI and ends in a warning
// message.
kerr_t OrvaneDeviceControlThread::onSceneListOperated(MMSFUNC::ISceneList* list, const MMSFUNC::ListItemHandle& handle,
                                                      MMSFUNC::LIBRARY_ACTION action, unsigned int factor) {
    if (list == nullptr) return kFail;
    const unsigned int byte = list == OrvaneSceneListFacade().sceneList(0) ? LIST_SCENE_A : LIST_SCENE_B;
    const std::string number = list->numberString(handle);
    switch (action) {
    case MMSFUNC::ACTION_MODIFIED:
    case MMSFUNC::ACTION_LIST_CHANGED: m_ListChanged[byte] |= 1; break;
    case MMSFUNC::ACTION_LIST_RELOADED: m_ListChanged[byte] |= 2; break;
    case MMSFUNC::ACTION_RECALL_BEGIN: {
        // The fade engine, the remote-control servers and MIDI belong to the
        // console; the editor announces nothing here.
        if (isClient()) break;
        (void)Fading::preRecallOperation(m_Fields[kFieldMixing], m_Fields[kFieldConsoleStatus], m_Fields[kFieldFading]);
        sendSceneNotice("Recall", "Start", factor, number.c_str(), kToSyncAndRemote);
        KVariant mode;
        // The MIDI program change goes out only if RunMode could be read and is 0; a failed read
        // sends nothing.
        if (getSysParam(mode, "RunMode", 0) == 0 && mode.toUInt32() == 0)
            (void)midiProgramChangeTx(number.c_str(), factor);
        break;
    }
    case MMSFUNC::ACTION_RECALL_END: {
        if (!isClient()) {
            (void)Fading::postRecallOperation(m_Fields[kFieldMixing], m_Fields[kFieldConsoleStatus],
                                              m_Fields[kFieldFading], m_Fields[kFieldSceneInfo]);
            if (m_Watched[W_CSTATUS_RECALL_COUNT].isResolved()) {
                // The count gives each recall a new value, even when the same scene is recalled
                // twice: 7 becomes 8.
                const unsigned int count = m_Watched[W_CSTATUS_RECALL_COUNT].getValue().toUInt32();
                (void)m_Watched[W_CSTATUS_RECALL_COUNT].setValue(KVariant(count + 1), factor, 1, 0, 0, 0);
            }
            if (m_Watched[W_CSTATUS_RECALL_STATUS].isResolved())
                (void)m_Watched[W_CSTATUS_RECALL_STATUS].setValue(KVariant(2u), 0, 1, 0, 0, 0);
        }
        // A recall run for a "Scene" command makes its scene current only
        // once it has succeeded (sceneCommand); any other ends here.
        if (m_HoldRecallEnd) {
            // Factor and number are copied, since the handle belongs to this callback. Until the
            // command finishes the recall, the last scene, the edit flag and the recalled event
            // are left alone.
            m_HeldRecallFactor = factor;
            m_HeldRecallNumber = number;
            m_RecallEnded = true;
        } else {
            // Order matters: recalled compares with the previous last scene and writes the new
            // one, then recallDone clears the edit flag and announces the recall to the other
            // threads.
            recalled(factor, number, true);
            recallDone();
        }
        break;
    }
    case MMSFUNC::ACTION_STORE_BEGIN:
        if (!isClient()) sendSceneNotice("Store", "Start", factor, number.c_str(), kToSync);
        break;
    case MMSFUNC::ACTION_STORE_END: {
        // The remote controls hear of the store as soon as the list lets go
        // of its lock (a server thread may be waiting for the list, unable
        // to take a notice meanwhile); the edit notice that the list's
        // rewrite would raise is not sent.
        if (!isClient()) {
            sendSceneNotice("Store", "End", factor, number.c_str(), kToSync);
            m_RemoteNotices.push_back(sceneNotice("Store", "End", factor, number.c_str()));
        }
        (void)writeSetup(W_SETUP_LAST_SCENE, KVariant(number.c_str(), (unsigned int)number.size() + 1));
        TMS::AbstractMessage m = command("Scene");
        (void)m.addData("Operation", "UpdateSelect");
        sendToRunning("Sync", m);
        (void)writeSetup(W_SETUP_EDIT_FLAG, KVariant(0u));
        // Bit 1 alone: the timer sends the list event but does not reload the bank.
        m_ListChanged[byte] |= 1;
        ownSceneWrites();
        {
            // A store in the editor runs in the caller's thread.
            std::lock_guard<std::mutex> lock(m_StoredScenesMutex);
            // The numbers wait here for countStoredScenes. At 1000 waiting entries further ones
            // are dropped, which bounds the memory if nothing collects them.
            if (m_StoredScenes.size() < 1000) m_StoredScenes.push_back(number);
        }
        break;
    }
    default: break;
    }
    return 0;
}
// Common end of a recall. The event also marks the current backup and updates the channel links,
// through onRecalled, before the other threads hear of it.
void OrvaneDeviceControlThread::recallDone() {
    (void)writeSetup(W_SETUP_EDIT_FLAG, KVariant(0u));
    (void)sendMemoryEvent(EVENT_RECALLED);
    ownSceneWrites();
}
// Makes a recalled scene the current one and announces the end. A failed recall changes no last
// scene and is reported to the sync side only. An editor that is not online still updates its own
// last scene, but sends no notices.
void OrvaneDeviceControlThread::recalled(unsigned int factor, const std::string& number, bool succeeded) {
    bool lastChanged = false;
    if (succeeded && !isOnlineClient()) {
        const KVariant last =
            m_Watched[W_SETUP_LAST_SCENE].isResolved() ? m_Watched[W_SETUP_LAST_SCENE].getValue() : KVariant();
        const char* text = last.toString();
        // Must be decided before the write below. With "A05" as last scene, recalling "B12" gives
        // true and the walk tells the remote controls; recalling "A05" again gives false, so the
        // notice has to come from this method.
        lastChanged = text == nullptr || number != text;
        (void)writeSetup(W_SETUP_LAST_SCENE, KVariant(number.c_str(), (unsigned int)number.size() + 1));
        (void)WMSG::requestWarningMessage("WMID_RECALLED_SCENE", KVariant(number.c_str(), (unsigned int)number.size()));
        TMS::AbstractMessage m = command("Scene");
        (void)m.addData("Operation", "UpdateSelect");
        sendToRunning("Sync", m);
    }
    if (isClient()) return;
    sendSceneNotice("Recall", "End", factor, number.c_str(), kToSync);
    if (!succeeded) return;
    // A changed last scene is announced by the change walk (which comes
    // after an answered recall's answer too); a recall's own end waits for
    // its answer (sendRemoteNotices).
    if (!lastChanged && m_HoldRecallEnd)
        m_RemoteNotices.push_back(sceneNotice("Recall", "End", factor, number.c_str()));
    else if (!lastChanged)
        sendSceneNotice("Recall", "End", factor, number.c_str(), kToRemote);
}
// Plain changes are marked as for scenes. The end of a recall or store also records the file name,
// whichever bank it came from.
kerr_t OrvaneDeviceControlThread::onLibraryListOperated(MMSFUNC::ILibraryList* list,
                                                        const MMSFUNC::ListItemHandle& handle,
                                                        MMSFUNC::LIBRARY_ACTION action, unsigned int) {
    if (list == nullptr) return kFail;
    const OrvaneLibraryListFacade libraries;
    // Bank B is the fallback: a list that is neither bank 0 nor bank 2 is marked there.
    const unsigned int byte = list == libraries.libraryList(0)   ? LIST_LIBRARY_A
                              : list == libraries.libraryList(2) ? LIST_LIBRARY_DANTE
                                                                 : LIST_LIBRARY_B;
    switch (action) {
    case MMSFUNC::ACTION_MODIFIED:
    case MMSFUNC::ACTION_LIST_CHANGED: m_ListChanged[byte] |= 1; break;
    case MMSFUNC::ACTION_LIST_RELOADED: m_ListChanged[byte] |= 2; break;
    case MMSFUNC::ACTION_RECALL_END:
    case MMSFUNC::ACTION_STORE_END: {
        MMSFUNC::MMSAddress last(&m_FieldCollection, kFieldConsoleSetup, nullptr, "Library/LastFileName");
        // The local string keeps the text alive for the write, whose length includes the closing
        // zero: a name of 8 characters is passed as 9.
        const std::string name = handle.fileName();
        (void)last.setValue(KVariant(name.c_str(), (unsigned int)name.size() + 1), 0, 1, 0, 0, 0);
        // A recall has changed the memories, so its event is sent at once. A store changes only
        // the list, which can wait for the timer.
        if (action == MMSFUNC::ACTION_RECALL_END)
            (void)sendMemoryEvent(EVENT_RECALLED);
        else
            m_ListChanged[byte] |= 1;
        break;
    }
    default: break;
    }
    return 0;
}
// There is one file list, so one byte serves it. The end of a store counts as a change, because it
// may have added a file.
kerr_t OrvaneDeviceControlThread::onFileListOperated(MMSFUNC::IFileList* list, const MMSFUNC::ListItemHandle&,
                                                     MMSFUNC::LIBRARY_ACTION action, unsigned int) {
    if (list == nullptr) return kFail;
    if (action == MMSFUNC::ACTION_MODIFIED || action == MMSFUNC::ACTION_STORE_END ||
        action == MMSFUNC::ACTION_LIST_CHANGED)
        m_ListChanged[LIST_FILE] |= 1;
    else if (action == MMSFUNC::ACTION_LIST_RELOADED)
        m_ListChanged[LIST_FILE] |= 2;
    return 0;
}
kerr_t OrvaneDeviceControlThread::onStorageStatusChanged(unsigned int event) {
    static const unsigned int kStatus[] = {1, 2, 0, 3, 2};
    // Guards the table lookup below, which has entries for events 0 to 4 only.
    if (event > 4) return 0;
    MMSFUNC::MMSAddress& status = m_Watched[W_STATUS_USB];
    // The event picks the status: 0 gives 1, 1 and 4 give 2, 2 gives 0 and 3 gives 3. Only events
    // 0 to 2 also mark the file list as changed.
    if (status.isResolved()) (void)status.setValue(KVariant(kStatus[event]), 0, 1, 0, 0, 0);
    if (event <= 2) m_ListChanged[LIST_FILE] |= 1;
    return 0;
}

void OrvaneDeviceControlThread::onMBDFProgressChanged(ProgressType type, unsigned current, unsigned total,
                                                      const char* name1, const char* name2, bool finished) {
    const int kind = type == PROGRESS_READ ? 0 : 1;
    // The GUI hears of each step, the last included; without a GUI root the messages below are
    // still requested.
    if (IOrvaneGUIRoot* root = orvaneGUIRoot())
        root->notifySaveLoadStatus(kind, current, total, name1, name2, finished, 0);
    if (!finished) return;
    if (kind == 0) {
        // Finishing is not success in itself: 12 of 12 reports a completed load, 7 of 12 an
        // aborted one. Saving is judged in the same way.
        if (current == total) {
            (void)WMSG::requestWarningMessage("WMID_FILE_LOAD_FINISH");
        } else {
            K_LOG("[E] OrvaneDeviceControlThread::onMBDFProgressChanged - load project file failed!\n");
            (void)WMSG::requestWarningMessage("WMID_FILE_LOAD_ABORT");
        }
    } else if (current == total) {
        (void)WMSG::requestWarningMessage("WMID_FILE_SAVE_FINISH");
    } else {
        K_LOG("[E] OrvaneDeviceControlThread::onMBDFProgressChanged - save project file failed!\n");
        (void)WMSG::requestWarningMessage("WMID_FILE_SAVE_ABORT");
    }
}
void OrvaneDeviceControlThread::onMBDFErrorOccurred(ProgressType type, const char* name, unsigned status) {
    // The top bit marks a failure; a status without it is ignored, even if its low part is 3 or 4.
    if ((status & 0x80000000u) == 0) return;
    if (IOrvaneGUIRoot* root = orvaneGUIRoot())
        root->notifySaveLoadStatus(type == PROGRESS_READ ? 0 : 1, 0, 0, name, nullptr, true, (kerr_t)status);
    // The low 16 bits choose the message: 0x80000004 gives the access error, 0x80000003 the format
    // error and other codes the general one. The GUI has already received the full status.
    switch (status & 0xFFFFu) {
    case 4: (void)WMSG::requestWarningMessage("WMID_FILE_ACCESS_ERROR"); break;
    case 3: (void)WMSG::requestWarningMessage("WMID_FILE_FORMAT_ERROR"); break;
    default: (void)WMSG::requestWarningMessage("WMID_FILE_OTHER_ERROR"); break;
    }
}

}  // namespace ORVANE
