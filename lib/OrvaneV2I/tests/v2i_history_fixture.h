// The process-wide history lists over an installed health store, emptied
// for every case, and a file callback that keeps what it was told.
#ifndef ORVANEV2I_TESTS_V2I_HISTORY_FIXTURE_H
#define ORVANEV2I_TESTS_V2I_HISTORY_FIXTURE_H

#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "OrvaneV2I/ModelHistoryDataList.h"
#include "OrvaneV2I/V2iDataAccessor.h"
#include "SCP/ScpFile.h"

namespace v2ifiles {

constexpr kerr_t kFail = (kerr_t)0x80000000;

struct Path : SCP::ScpString {
    explicit Path(const std::string& text) : SCP::ScpString(512, "test") { (void)assignLatin1(text.c_str()); }
};

inline std::string ascii(const SCP::ScpString& s) {
    std::string out;
    for (uint32_t i = 0; i < s.size(); ++i) out += (char)s[i].get();
    return out;
}

// One report of the file object.
struct Report {
    std::string kind;
    int32_t status;
    uint32_t offset, requested, length;
    std::string data;
    uint32_t size;
    uint16_t checksum;
};

class RecordingCallback : public SCP::IScpFileCallback {
public:
    void onOpenRCompleted(int32_t s, uint8_t, const SCP::ScpString&, uint32_t size, uint16_t sum) override {
        reports.push_back({"openr", s, 0, 0, 0, "", size, sum});
    }
    void onOpenWCompleted(int32_t s, uint8_t, const SCP::ScpString&) override {
        reports.push_back({"openw", s, 0, 0, 0, "", 0, 0});
    }
    void onCloseCompleted(int32_t s, uint8_t, const SCP::ScpString&) override {
        reports.push_back({"close", s, 0, 0, 0, "", 0, 0});
    }
    void onAbortCompleted(int32_t s, uint8_t, const SCP::ScpString&) override {
        reports.push_back({"abort", s, 0, 0, 0, "", 0, 0});
    }
    void onReadCompleted(int32_t s, uint8_t, const SCP::ScpString&, uint32_t offset, uint32_t requested,
                         uint32_t length, const uint8_t* data) override {
        reports.push_back({"read", s, offset, requested, length,
                           data != nullptr ? std::string((const char*)data, length) : std::string(), 0, 0});
    }
    void onWriteCompleted(int32_t s, uint8_t, const SCP::ScpString&, uint32_t offset, uint32_t length) override {
        reports.push_back({"write", s, offset, 0, length, "", 0, 0});
    }
    std::vector<Report> reports;
};

inline V2I::AdditionalInfo eventInfo(const char* supplement = "") {
    V2I::AdditionalInfo info{};
    info.time = V2I::DateTime{1, 3, 120, 124, 0, 2, 3, 4, 5};
    snprintf(info.text, sizeof info.text, "%s", supplement);
    info.length = (uint32_t)strlen(info.text);
    return info;
}

class HistoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, store.allocateDataArea());
        ASSERT_EQ(0, store.initializeCacheData());
        accessor.install();
        emptyLists();
    }
    void TearDown() override { emptyLists(); }

    static V2I::ModelHistoryDataList& list() { return V2I::ModelHistoryDataList::createInstance(); }
    static void emptyLists() {
        V2I::ModelHistoryDataList& l = list();
        for (unsigned r = 0; r < V2I::ModelHistoryDataList::kRowNum; ++r)
            for (unsigned c = 0; c < V2I::HistoryData::kItemNum; ++c) {
                if (l.sensorRows[r].items[c] != nullptr) (void)l.sensorRows[r].items[c]->invalid();
                if (l.faultRows[r].items[c] != nullptr) (void)l.faultRows[r].items[c]->invalid();
            }
        l.sensorRow = l.faultRow = 0;
        l.sensorDirty = l.faultDirty = 0;
    }
    static void addSensorRow(unsigned uuid, int a, int b) {
        const V2I::DateTime t{1, 2, 60, 124, 0, 2, 3, 4, 5};
        V2I::ModelHistoryDataList& l = list();
        ASSERT_EQ(0, l.updateSensorDataStart());
        ASSERT_EQ(0, l.addSensorData(uuid, 0, KVariant(a), t));
        ASSERT_EQ(0, l.addSensorData(uuid, 1, KVariant(b), t));
        ASSERT_EQ(0, l.updateSensorDataFinish());
    }
    static void addFaultRow(unsigned uuid, unsigned status = 1, const char* supplement = "") {
        V2I::ModelHistoryDataList& l = list();
        ASSERT_EQ(0, l.updateFaultDataStart());
        ASSERT_EQ(0, l.addFaultData(uuid, 0x80060000u, 2, 1, status, eventInfo(supplement)));
    }

    V2I::V2iParameterInfo store;
    V2I::V2iDataAccessor accessor{nullptr, &store, nullptr};
};

}  // namespace v2ifiles

#endif
