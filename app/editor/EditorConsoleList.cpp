/*
 * Turns the service records of discovery into rows for the connect popup. buildConsoleList
 * converts them one by one through makeHostInfo and then sorts the result with
 * lessByUnitNameThenAddress. Nothing is kept between calls: the caller's list is emptied and
 * filled anew.
 */
#include "EditorConsoleList.h"

#include <string.h>

#include <algorithm>

#include "klib/klib_cfg.h"

namespace ORVANE {

HOST_INFO makeHostInfo(const OrvaneKSDPListener::ServiceRecord& record, const std::string& ownProduct) {
    HOST_INFO info;
    info.hostName = record.hostName;
    info.ipAddress = record.address;
    memcpy(info.macAddress, record.mac, sizeof info.macAddress);
    info.sessionStatus = record.status;
    info.modelName = record.productName;
    info.unitName = record.unitName;
    // An empty ownProduct matches nothing, so a console that announces no model is not marked as
    // the same.
    info.sameModel = !ownProduct.empty() && record.productName == ownProduct;
    return info;
}

bool lessByUnitNameThenAddress(const HOST_INFO& a, const HOST_INFO& b) {
    // std::string compares as unsigned bytes; a prefix comes first.
    const int byName = a.unitName.compare(b.unitName);
    if (byName != 0) return byName < 0;
    return a.ipAddress < b.ipAddress;
}

kerr_t buildConsoleList(const std::vector<OrvaneKSDPListener::ServiceRecord>& records, const std::string& ownProduct,
                        std::vector<HOST_INFO>& list) {
    list.clear();
    // The cut comes before the sort, so the records left out are the last ones received, not the
    // last by name.
    const size_t count = std::min(records.size(), kMaxConsoleRecords);
    list.reserve(count);
    for (size_t i = 0; i < count; ++i) list.push_back(makeHostInfo(records[i], ownProduct));
    std::sort(list.begin(), list.end(), lessByUnitNameThenAddress);
    if (count == records.size()) return 0;
    K_LOG("[W] View_EditorPopupConnect - %u consoles found, the first %u listed\n", (unsigned)records.size(),
          (unsigned)count);
    return (kerr_t)0x80000000;
}

}  // namespace ORVANE
