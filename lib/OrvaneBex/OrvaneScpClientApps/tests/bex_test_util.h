// Shared pieces of the device-family tests: the thread system (the heap the
// values live on) with the log captured, a parameter callback that records
// its calls, and SCP texts from narrow ones.
#ifndef ORVANEBEX_TESTS_BEX_TEST_UTIL_H
#define ORVANEBEX_TESTS_BEX_TEST_UTIL_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SCP/ScpInterfaces.h"
#include "TMS/tests/tms_test_util.h"

namespace bextest {

class BexTest : public tmstest::TmsTest {};

struct ChangeRecord {
    uint8_t session;
    uint32_t index, x, y;
};

class RecordingCallback : public SCP::IScpParameterCallback {
public:
    int32_t onParameterChanged(uint8_t session, uint32_t index, uint32_t x, uint32_t y) override {
        changes.push_back({session, index, x, y});
        return 0;
    }
    int32_t onFoundDirty(uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t onFoundDirtyWithTarget(uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t onSnapshotChanged(uint8_t, const SCP::ScpString&, uint32_t, const SCP::ScpString&,
                              SSChangeReason) override {
        return 0;
    }
    std::vector<ChangeRecord> changes;
};

// An SCP text holding the narrow text.
class Text : public SCP::ScpString {
public:
    explicit Text(const std::string& s) : SCP::ScpString(1024, "bextest") { (void)assignUTF8(s.c_str()); }
};

inline std::string narrow(const SCP::ScpString& s) {
    std::string out;
    for (uint32_t i = 0; i < s.size(); ++i) {
        char c = 0;
        (void)s[i].toAscii(c, '?');
        out += c;
    }
    return out;
}

inline std::string narrow(const wchar_t* w) {
    std::string out;
    for (; w && *w; ++w) out += (char)*w;
    return out;
}

inline std::string textOf(const KVariant& v) { return v.getType() == 2 && v.toString() ? v.toString() : ""; }

}  // namespace bextest

#endif
