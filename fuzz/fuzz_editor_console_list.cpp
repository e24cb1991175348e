// Discovery records, whatever their bytes, through the connect popup's list
// build: names beginning ":/", duplicate MAC addresses, equal keys and up to
// 2000 records. Every record must come out once, in the list's key order.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "EditorConsoleList.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

// A text of the input: a length byte (at most what is left) and the bytes.
std::string takeText(const uint8_t*& p, const uint8_t* end) {
    if (p >= end) return std::string();
    const size_t claimed = *p++ % 40;
    const size_t n = std::min<size_t>(claimed, (size_t)(end - p));
    std::string s(reinterpret_cast<const char*>(p), n);
    p += n;
    return s;
}

typedef std::tuple<std::string, std::string, std::string, std::string, std::string, bool, uint8_t> RecordKey;

RecordKey keyOf(const ORVANE::HOST_INFO& h) {
    return RecordKey(h.unitName, h.ipAddress, std::string(reinterpret_cast<const char*>(h.macAddress), 6),
                     h.modelName, h.hostName, h.sameModel, h.sessionStatus);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (data == nullptr || size < 2 || size > 16384) return 0;
    const uint8_t* p = data + 2;
    const uint8_t* end = data + size;
    // The first bytes: how many times the parsed set repeats (up to 2000
    // records in all), and which product the editor is.
    const size_t repeat = 1 + data[0] % 64;
    const std::string own = (data[1] & 1) != 0 ? "RV8S" : "RV8";
    std::vector<ORVANE::OrvaneKSDPListener::ServiceRecord> parsed;
    while (p < end && parsed.size() < 2000) {
        ORVANE::OrvaneKSDPListener::ServiceRecord r;
        r.type = "_kpax-rv";
        r.status = *p++;
        for (uint8_t& b : r.mac) b = p < end ? *p++ : 0;
        r.address = takeText(p, end);
        r.productName = takeText(p, end);
        r.hostName = takeText(p, end);
        r.unitName = takeText(p, end);
        parsed.push_back(r);
    }
    std::vector<ORVANE::OrvaneKSDPListener::ServiceRecord> records;
    for (size_t i = 0; i < repeat && records.size() < 2000; ++i)
        for (const auto& r : parsed)
            if (records.size() < 2000) records.push_back(r);

    std::vector<ORVANE::HOST_INFO> list;
    check(ORVANE::buildConsoleList(records, own, list) == 0);
    check(list.size() == records.size());
    check(std::is_sorted(list.begin(), list.end(), ORVANE::lessByUnitNameThenAddress));
    std::vector<RecordKey> got, wanted;
    for (const ORVANE::HOST_INFO& h : list) got.push_back(keyOf(h));
    for (const auto& r : records) wanted.push_back(keyOf(ORVANE::makeHostInfo(r, own)));
    std::sort(got.begin(), got.end());
    std::sort(wanted.begin(), wanted.end());
    check(got == wanted);
    for (const ORVANE::HOST_INFO& h : list) check(h.sameModel == (h.modelName == own));
    return 0;
}
