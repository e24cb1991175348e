// The consoles of the connect popup's list: one record per console that
// discovery found, built from the listener's service records and kept in
// the list's order (unit name, then address, both bytewise). Everything in
// a record came from the network: texts are shown as text, never as paths.
#ifndef APP_EDITOR_EDITORCONSOLELIST_H
#define APP_EDITOR_EDITORCONSOLELIST_H

#include <stdint.h>

#include <string>
#include <vector>

#include "OrvaneCore/OrvaneKSDP.h"

namespace ORVANE {

struct HOST_INFO {
    std::string hostName;
    // Dotted IPv4 text: the target of the connect request.
    std::string ipAddress;
    // Identifies the console across refreshes.
    uint8_t macAddress[6] = {};
    // The announced model is the editor's own product, letter case counted.
    bool sameModel = false;
    // 1: the console has no free connection.
    uint8_t sessionStatus = 0;
    std::string modelName;
    std::string unitName;
};

// More records than this are cut off (with a log line): discovery itself
// keeps far fewer hosts.
constexpr size_t kMaxConsoleRecords = 4096;

HOST_INFO makeHostInfo(const OrvaneKSDPListener::ServiceRecord& record, const std::string& ownProduct);
bool lessByUnitNameThenAddress(const HOST_INFO& a, const HOST_INFO& b);
// The records as the list shows them, sorted; 0, or 0x80000000 when records
// had to be left out (the rest is listed).
kerr_t buildConsoleList(const std::vector<OrvaneKSDPListener::ServiceRecord>& records, const std::string& ownProduct,
                        std::vector<HOST_INFO>& list);

}  // namespace ORVANE

#endif
