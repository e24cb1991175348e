// Builds the text events of the console link: each builder sets the event
// name, replaces the field text with the event's KEY:VALUE fields (one blank
// between fields) and returns 0, or 0x80000000 when a field cannot be
// encoded or an argument is out of range; the event is then not to be sent.
// Shared by the console and the editor.
#ifndef ORVANECORE_ORVANEEVENTMAKER_H
#define ORVANECORE_ORVANEEVENTMAKER_H

#include <string>

#include "OrvaneCore/SyncStatusInfo.h"
#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneEventMaker {
public:
    enum ClientType : int { CLIENT_EDITOR = 0, CLIENT_MIRELO = 1 };
    // Values of "SYNCDIR".
    enum SyncDirection : int { SYNC_CLIENT_TO_SERVER = 1, SYNC_SERVER_TO_CLIENT = 2 };

    // Editor to console.
    static kerr_t setClientTypeEvent(std::string& name, std::string& fields, ClientType type, int direction);
    static kerr_t keepAliveEvent(std::string& name, std::string& fields);
    static kerr_t recallSceneEvent(std::string& name, std::string& fields, const std::string& number);
    static kerr_t transportEvent(std::string& name, std::string& fields, const std::string& operation,
                                 const std::string& fileName, const std::string& number);
    static kerr_t playListSortEvent(std::string& name, std::string& fields, const std::string& mode,
                                    const std::string& direction);
    static kerr_t playListChangeDirectoryEvent(std::string& name, std::string& fields, const std::string& dirName,
                                               const std::string& number);
    static kerr_t playListMarkEvent(std::string& name, std::string& fields, const std::string& kind,
                                    const std::string& fileName, const std::string& number);
    // The local selected channel (ConsoleSetup "Common/SelectedCH"); a
    // failed read fails the event rather than naming channel 0.
    static kerr_t changeSelectedChEvent(std::string& name, std::string& fields);
    static kerr_t updateSelectedScene(std::string& name, std::string& fields);
    static kerr_t notifySyncStatus(std::string& name, std::string& fields, const SyncStatusInfo& info);
    static kerr_t requestSelectedChEvent(std::string& name, std::string& fields);
    static kerr_t requestMeterEvent(std::string& name, std::string& fields, const std::string& meterType,
                                    const std::string& operation, const std::string& target,
                                    const std::string& interval, const std::string& duration);

    // Console to editor.
    static kerr_t onSetClientType(std::string& name, std::string& fields);
    static kerr_t onRecalledScene(std::string& name, std::string& fields, const std::string& status,
                                  const std::string& number);
    static kerr_t onStoredScene(std::string& name, std::string& fields, const std::string& status,
                                const std::string& number);
    static kerr_t onSetWarningMessage(std::string& name, std::string& fields, const char* id, const char* message);
    // With the mark of the completed synchronisation when there is one.
    static kerr_t onSynchronized(std::string& name, std::string& fields, const std::string& mark = std::string());

    // One field appended to fields (a blank before it unless fields is empty).
    static kerr_t appendString(std::string& fields, const char* key, const char* value);
    static kerr_t appendNumber(std::string& fields, const char* key, int value);
};

}  // namespace ORVANE

#endif
