// Why the console turns down a client's preparation after the client judged
// its record: the reason device control gives ("Re:PrepareToSync" "Reason")
// and the editor's connect popup shows ("_DisconnectedReason"), and the
// warning the console sends the client with "WMID_SYNC_ERROR" before it
// drops the link, from which the editor reads the reason back.
#ifndef ORVANECORE_ORVANESYNCREFUSAL_H
#define ORVANECORE_ORVANESYNCREFUSAL_H

#include <string.h>

namespace ORVANE {

// An edit of the console's memories counted after the client's connection
// read their record.
constexpr const char kRefusedConsoleChanged[] = "ConsoleChanged";
constexpr const char kConsoleChangedText[] = "Sync Error! [Console memories changed. Connect again]";
// Only the end of the link before, counted after the connection read the
// record (device control was busy past the connection's wait for it).
constexpr const char kRefusedLinkEndLate[] = "LinkEndCountedLate";
constexpr const char kLinkEndLateText[] = "Sync Error! [Last link's end counted late. Connect again]";

// The reason of a refusal's warning text; any other text is a change.
inline const char* syncRefusalOfText(const char* text) {
    return text != nullptr && strcmp(text, kLinkEndLateText) == 0 ? kRefusedLinkEndLate : kRefusedConsoleChanged;
}
// The warning text of a reason; null for a reason that is no such refusal.
inline const char* syncRefusalText(const char* reason) {
    if (reason == nullptr) return nullptr;
    if (strcmp(reason, kRefusedConsoleChanged) == 0) return kConsoleChangedText;
    if (strcmp(reason, kRefusedLinkEndLate) == 0) return kLinkEndLateText;
    return nullptr;
}

}  // namespace ORVANE

#endif
