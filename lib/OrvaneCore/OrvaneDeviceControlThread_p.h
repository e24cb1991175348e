// What the files of the "DeviceControl" thread share: its constants (the
// field numbers, the watched addresses, the receivers of its notices), small
// helpers, the store it owns and the console services its members see. Only
// for OrvaneDeviceControlThread*.cpp.
#ifndef ORVANECORE_ORVANEDEVICECONTROLTHREAD_P_H
#define ORVANECORE_ORVANEDEVICECONTROLTHREAD_P_H

#include "OrvaneCore/OrvaneDeviceControlThread.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "DiagFramework/DiagFramework.h"
#include "FileCache/FileAccessor.h"
#include "FxAPI/fxapi_FxAddressTable.h"
#include "MMS/Field.h"
#include "MMS/TaskItemList.h"
#include "MMS/WriteHold.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/LoadItemSelector.h"
#include "MMSFunc/mmsf_ChannelLinkAPI.h"
#include "MMSFunc/mmsf_ChannelLinkManager.h"
#include "MMSFunc/mmsf_ProjectFile.h"
#include "OrvaneCore/OrvaneConsoleIdentity.h"
#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "OrvaneCore/OrvaneDefaultData.h"
#include "OrvaneCore/OrvaneDeviceHousekeeping.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneFading.h"
#include "OrvaneCore/OrvaneGUIRoot.h"
#include "OrvaneCore/OrvaneLogFileExecuter.h"
#include "OrvaneCore/OrvaneMMSConfig.h"
#include "OrvaneCore/OrvaneMidiProgramChange.h"
#include "OrvaneCore/OrvaneNetworkSettings.h"
#include "OrvaneCore/OrvaneSceneFileKeeper.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneCore/OrvaneStorage.h"
#include "OrvaneCore/OrvaneSyncAside.h"
#include "OrvaneCore/OrvaneTimeZone.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneMMS/OrvaneMMSLinkPluginManager.h"
#include "TMS/AbstractMessage.h"
#include "TMS/ThreadRepository.h"
#include "WMSG/WarningManager.h"
#include "devctrl/IFacade.h"
#include "devctrl/MMSInstanceBroker.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"
#include "klib/klib_stoppoint.h"

namespace ORVANE {

namespace {

const unsigned int kRootNameSize = 64;
// Writers of this number and above are console links: their values come from
// the peer, not from an edit here.
const unsigned int kLinkWriterMin = 224;
// The console's link units write with their unit id, 240 for slot 0 on (the
// editor's one link with 240); its SCP sessions and OSC clients with 224 to
// 238, below them.
const unsigned int kLinkFirstUnitWriter = 240;
// Local edits this recent when a link drops may not have reached the peer
// (nor, if it stopped, its backups).
const unsigned int kUndeliveredMs = 15000;
// How long finalisation waits for other threads to hand their facades back.
const unsigned int kReleaseWaitMs = 10;
const unsigned int kReleaseWaitTries = 300;

const unsigned int kFieldMixing = 0, kFieldSetup = 3, kFieldStaticSetup = 4, kFieldSecurity = 5,
                   kFieldVolatile = 6, kFieldStatus = 7, kFieldProperty = 9, kFieldSceneList = 10,
                   kFieldSceneStatus = 11, kFieldSceneInfo = 12, kFieldConsoleSetup = 15, kFieldConsoleStatus = 17,
                   kFieldFading = 18;

// Receivers of the console's scene notices.
const char* const kToSync[] = {"Sync", nullptr};
const char* const kToRemote[] = {"SCPServer", "OSCServer", nullptr};
const char* const kToSyncAndRemote[] = {"Sync", "SCPServer", "OSCServer", nullptr};

const char* const kMemoryEventThreads[] = {"DSP",       "FPGA",      "HUI",  "GUIBridge", "Sync",     "SCPServer",
                                           "OSCServer", "Bex",       "MIDI", "Dante",     "V2IServer"};

struct WatchedRow {
    unsigned int field;
    const char* path;
    bool early;  // set with the sheet and fan state, before the lists
};

// In the order of the thread's Watched enumeration.
const WatchedRow kWatched[] = {
    {kFieldSetup, "Scene/EditFlag", false},
    {kFieldSetup, "RecallSafe", false},
    {kFieldSetup, "Dante/RemoteDevice/WithRecall", false},
    {kFieldSetup, "Library", false},
    {kFieldSetup, "Scene/LastScene", false},
    {kFieldStatus, "USBStorage/ConnectStatus", false},
    {kFieldSceneList, "Bank/Info", false},
    {kFieldSceneStatus, "Bank/Info/Title", false},
    {kFieldSceneStatus, "Bank/Info/Comment", false},
    {kFieldStaticSetup, "UserAccount", true},
    {kFieldStaticSetup, "Fan/Temperature/On", true},
    {kFieldStaticSetup, "Fan/Temperature/Off", true},
    {kFieldSecurity, "UserAccount/RV8/UserLevel", false},
    {kFieldSecurity, "UserAccount/RV8/Account/Password", false},
    {kFieldMixing, "InputChannel/Patch/Source", false},
    {kFieldMixing, "StInChannel/Patch/Source", false},
    {kFieldMixing, "FxRtnChannel/Patch/Source", false},
    {kFieldProperty, "Status/CommSession/ClientType", false},
    {kFieldConsoleStatus, "Scene/RecallStatus", true},
    {kFieldConsoleStatus, "Scene/RecallCount", true},
    {kFieldConsoleStatus, "AIO/Sheet/Type", true},
    {kFieldConsoleStatus, "Fan/Temperature/Current", true},
    {kFieldConsoleStatus, "Log/Progress", true},
    {kFieldVolatile, "Oscillator/On", false},
    {kFieldConsoleSetup, "Scene/SelectedScene", false},
};
static_assert(sizeof kWatched / sizeof kWatched[0] == 25, "25 watched addresses");

// Installs the facade collections of this library for every application
// thread (this one included) unless a collection factory is installed
// already; gives the thread base its queue depth.
inline unsigned int queueDepthWithFacades(unsigned int depth) {
    IOrvaneFacadeCollectionFactory* previous = setFacadeCollectionFactory(nullptr);
    (void)setFacadeCollectionFactory(previous != nullptr ? previous : &OrvaneFacadeCollectionFactory::getInstance());
    return depth;
}

inline const char* textOf(const TMS::AbstractMessage& message, const char* name) {
    const char* text = message.data(name).toString();
    return text != nullptr ? text : "";
}

// " (peer a.b.c.d)" for a line that names the peer, "" when it is unknown.
inline std::string peerText(const std::string& peer) { return peer.empty() ? peer : " (peer " + peer + ")"; }

// "" when the path is unknown: a folder below "" would be one at the file
// system's root.
inline std::string joined(const std::string& path, const char* subFolder) {
    if (path.empty()) return path;
    return subFolder != nullptr && subFolder[0] != '\0' ? path + "/" + subFolder : path;
}

// Whether the user data folder is known. Without it (product information not
// loaded, or "UserDataPath" naming the root) every data folder would fall on
// the file system's root or the working directory, whose files the lists'
// clean-up would take for garbage: nothing is prepared, restored or listed.
inline bool userDataKnown() { return !OrvaneProductInfo::getInstance()->dataPath(DATA_DIR_ROOT, false).empty(); }

// Creates every missing folder of the path.
inline kerr_t makeDirs(const std::string& path) {
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        if (!FILECACHE::FileAccessor::isDir(part.c_str()) && KLIB_FAILED(fsw_makeDir(part.c_str()))) return kFail;
    }
    return 0;
}

}  // namespace

// The broker keeps its notifier for good; this relay lets the thread go
// away first (a facade returned later reaches no deleted thread).
struct OrvaneDeviceControlThread::Store : public DeviceControl::IBrokerNotifier {
    void wakeup(unsigned short owner, CATEGORY_WAKEUP_EVENT event) override {
        std::lock_guard<std::mutex> lock(mutex);
        if (thread != nullptr) thread->wakeup(owner, event);
    }
    void detach() {
        std::lock_guard<std::mutex> lock(mutex);
        thread = nullptr;
    }
    // Without names: its semaphores are "MMSPrm" and "MMSCtrl".
    DeviceControl::MMSMutex storeMutex;
    DeviceControl::MMSInstanceBroker broker;
    std::mutex mutex;
    OrvaneDeviceControlThread* thread = nullptr;
};

// The console services as the thread's members see them: the log
// collection's host (its timer 4 and the project saved beside the logs),
// the housekeeping's host (diagnostic timer 2) and the network observer.
struct OrvaneDeviceControlThread::Services : OrvaneLogCollection::IHost,
                                             IHousekeepingHost,
                                             IOrvaneNetworkSettingsObserver {
    explicit Services(OrvaneDeviceControlThread& owner)
        : thread(owner), log(*this), housekeeping(platformHousekeepingHardware(), *this, &owner.m_FieldCollection) {}

    kerr_t saveProject(const std::string& folder, const char* name, const char* comment) override {
        MMSFUNC::ProjectFile project;
        kerr_t r = project.initialize(thread.m_FieldCollection, folder.c_str());
        if (r >= 0) r = project.pack(name, comment, "", nullptr, nullptr, 0, 0);
        return r;
    }
    void writeProgress(unsigned int percent) override {
        (void)thread.m_Watched[W_CSTATUS_LOG_PROGRESS].setValue(KVariant(percent), 0, 1, 0, 0, 0);
    }
    void startTimer() override {
        TMS::ThreadTimerManager& timers = thread.getTimerManager();
        (void)timers.addTimer(4, 100, false, thread);
        (void)timers.getTimer(4).start();
    }
    void stopTimer() override { (void)thread.getTimerManager().getTimer(4).stop(); }
    std::string storagePath() override { return OrvaneProductInfo::getInstance()->storagePath(); }

    void startDiagTimer() override {
        TMS::ThreadTimerManager& timers = thread.getTimerManager();
        (void)timers.addTimer(2, 1000, false, thread);
        (void)timers.getTimer(2).start();
    }
    void stopDiagTimer() override { (void)thread.getTimerManager().deleteTimer(2, false); }

    // A memory event: the servers follow the console's addresses.
    void onChangeIPAddress(const char*) override { (void)thread.sendMemoryEvent(EVENT_IP_ADDRESS_CHANGED); }

    OrvaneDeviceControlThread& thread;
    OrvaneLogCollection log;
    OrvaneDeviceHousekeeping housekeeping;
};

}  // namespace ORVANE

#endif
