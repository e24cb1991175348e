// Runs the text events that arrive over the console link, one stateless
// operation per event. The owner of the link unit chooses the operation by
// the event name (the editor through executeEditorEvent) and returns its
// status to the link. Effects on other threads go by message: "PrepareToSync"
// and "Scene" to "DeviceControl", "SendWarningMessage" and "SendSelectedCH"
// to "Sync". Writes made on behalf of a peer carry its unit id as the change
// factor, so that the link does not send them back.
#ifndef ORVANECORE_ORVANEEVENTEXECUTOR_H
#define ORVANECORE_ORVANEEVENTEXECUTOR_H

#include <string>

#include "MMSFunc/mmsf_ListItemHandle.h"
#include "comctrl/Core/EventMessengerProtocol.h"
#include "klib/klib_status.h"

namespace MMSFUNC {
class ISceneList;
}

namespace ORVANE {

class SyncStatusInfo;

// The scene list of a bank (0 bank A, 1 bank B), or null, in place of the
// program's own lists (OrvaneSceneListFacade), which serve while none is set.
class IOrvaneSceneListSource {
public:
    virtual ~IOrvaneSceneListSource() = default;
    virtual MMSFUNC::ISceneList* sceneList(unsigned int bank) = 0;
};
// The previous source; null gives the executor the program's lists again.
IOrvaneSceneListSource* setSceneListSource(IOrvaneSceneListSource* source);

// The recorder's file list: each request is queued to the list on its own
// thread (texts in UTF-8); 0 when queued.
class IRecorderItemCacheList {
public:
    virtual ~IRecorderItemCacheList() = default;
    virtual kerr_t postTransportCommand(unsigned int command, const char* fileName, unsigned int number) = 0;
    virtual kerr_t postSetPlayListMark(bool mark, const char* fileName, unsigned int number) = 0;
    virtual kerr_t postSort(unsigned int key, bool direction) = 0;
    virtual kerr_t postChangeDirectory(const char* directory, unsigned int number) = 0;
};
IRecorderItemCacheList* setRecorderItemCacheList(IRecorderItemCacheList* list);
IRecorderItemCacheList* getRecorderItemCacheList();

class OrvaneEventExecutor {
public:
    // Editor side.
    static kerr_t keepAlive(unsigned int unit, const char* fields, bool);
    static kerr_t changeSelectedCh(unsigned int unit, const char* fields, bool checkSwitch);
    static kerr_t updateSelectedScene(unsigned int unit, const char* fields, bool);
    static kerr_t notifySyncStatus(unsigned int unit, const char* fields, bool);
    // The counts a "NotifySyncStatus" reports, as notifySyncStatus reads them
    // (a count it does not name is 0).
    static void syncStatusOf(const char* fields, SyncStatusInfo& info);
    static kerr_t onRecalledScene(unsigned int unit, const char* fields);
    static kerr_t onSetWarningMessage(unsigned int unit, const char* fields);
    static kerr_t onSynchronized(unsigned int unit, const char* fields);
    // The "MARK" of an "onSynchronized"; empty when it carries none.
    static std::string syncMarkOf(const char* fields);
    // The "ID" of an "onSetWarningMessage"; empty when it carries none.
    static std::string warningIdOf(const char* fields);
    // Its "MESSAGE", unescaped; empty when it carries none.
    static std::string warningMessageOf(const char* fields);

    // Console side. A slot registers once: a later "SetClientType" of a slot
    // that holds a client type changes nothing and prepares nothing again.
    // peer, when given, names the client in device control's lines about
    // the memories it prepares ("Peer").
    // marksSeen: device control's count of the record's marks as the peer's
    // connection found it (OrvaneDeviceControlThread::recordMarks), so that
    // device control knows what the peer can have judged of the console.
    static kerr_t setClientType(unsigned int unit, const char* fields, const char* peer = nullptr,
                                const unsigned int* marksSeen = nullptr);
    // The "TYPE" (raw) and "SYNCDIR" (0 when absent) a "SetClientType"
    // registers, as setClientType reads them.
    static void clientTypeOf(const char* fields, std::string& type, unsigned int& direction);
    static kerr_t recallScene(unsigned int unit, const char* fields);
    static kerr_t storeScene(unsigned int unit, const char* fields);
    static kerr_t removeScene(unsigned int unit, const char* fields);
    static kerr_t editScene(unsigned int unit, const char* fields);
    static kerr_t transport(unsigned int unit, const char* fields);
    static kerr_t playList(unsigned int unit, const char* fields);
    static kerr_t requestSelectedCh(unsigned int unit, const char* fields);
    // Only parses; target "all", interval 30 and duration 10000 unless given.
    static kerr_t requestMeter(unsigned int unit, const char* fields, std::string& meterType, std::string& operation,
                               std::string& target, unsigned int& interval, unsigned int& duration);

    // The editor's choice of operation by event name; 0x80000000 for a name
    // the editor does not execute ("onStoredScene" among them).
    static kerr_t executeEditorEvent(unsigned int unit, const char* name, const char* fields);

    // The scene list of the number's bank ("A"/"a" 0, "B"/"b" 1) and the
    // scene with that number; empty is set when the bank exists and has no
    // such scene.
    static MMSFUNC::ISceneList* parseSceneNumber(const std::string& number, unsigned int& bank,
                                                 MMSFUNC::ListItemHandle& handle, bool& empty);
    static kerr_t relayWarningMessage(const char* id, const char* text, unsigned int unit);
};

// The editor's dispatch as the link unit's executor.
class OrvaneEditorEventExecutor : public ComControl::IEventExecutor {
public:
    kerr_t execute(uint32_t id, const char* name, const char* text) override {
        return OrvaneEventExecutor::executeEditorEvent(id, name, text);
    }
};

}  // namespace ORVANE

#endif
