// The constant tables of the health model, field by field against the golden
// file, and the lookups over the parameter table.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "V2IServer/UIExpressions/DefaultExpression.h"
#include "V2IServer/UIExpressions/EnumerateExpression.h"
#include "v2i_fixture.h"

using namespace V2I;

namespace {

std::vector<std::string> splitGolden(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, sep)) out.push_back(field);
    if (!line.empty() && line.back() == sep) out.push_back("");
    return out;
}

std::vector<std::vector<std::string>> goldenLines(char kind) {
    std::ifstream in(std::string(RV8_TEST_DATA_DIR) + "/golden/v2i_tables.txt");
    EXPECT_TRUE(in.good());
    std::vector<std::vector<std::string>> out;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] == kind) out.push_back(splitGolden(line, '|'));
    return out;
}

uint32_t goldenNumber(const std::string& s) { return (uint32_t)std::stoul(s, nullptr, 0); }

std::string narrowAddress(const wchar_t* w) {
    std::string s;
    for (; w && *w; ++w) s += (char)*w;
    return s;
}

// "i:N", "u:N" or "s:text" against a value's kind and content.
void expectGoldenValue(const std::string& golden, const KVariant& v, const std::string& where) {
    ASSERT_GE(golden.size(), 2u) << where;
    const std::string body = golden.substr(2);
    switch (golden[0]) {
        case 'i':
            EXPECT_EQ(0, v.getType()) << where;
            EXPECT_EQ((int32_t)std::stol(body), v.toInt32()) << where;
            break;
        case 'u':
            EXPECT_EQ(1, v.getType()) << where;
            EXPECT_EQ((uint32_t)std::stoul(body), v.toUInt32()) << where;
            break;
        case 's':
            EXPECT_EQ(2, v.getType()) << where;
            EXPECT_STREQ(body.c_str(), v.toString()) << where;
            break;
        default: ADD_FAILURE() << "bad golden value " << golden << " " << where;
    }
}

std::string expressionName(UIExpressions::IUnknownExpression* e) {
    using namespace UIExpressions;
    if (dynamic_cast<DefaultExpression*>(e)) return "Default";
    if (dynamic_cast<OnOffEnumExpression*>(e)) return "OnOff";
    if (dynamic_cast<DanteClockSyncEnumExpression*>(e)) return "DanteClockSync";
    if (dynamic_cast<DanteClockMuteEnumExpression*>(e)) return "DanteClockMute";
    if (dynamic_cast<ExtensionCountEnumExpression*>(e)) return "ExtensionCount";
    if (dynamic_cast<FaultStatusEnumExpression*>(e)) return "FaultStatus";
    if (dynamic_cast<LinkSpeedEnumExpression*>(e)) return "LinkSpeed";
    if (dynamic_cast<WCDIOSyncEnumExpression*>(e)) return "WCDIOSync";
    if (dynamic_cast<WCMasterSyncEnumExpression*>(e)) return "WCMasterSync";
    return "?";
}

const FreqDistClassInfo* classObjectNamed(const std::string& name) {
    if (name == "Uptime") return &FreqDistClassInfo_Uptime::instance;
    if (name == "IntTemp") return &FreqDistClassInfo_IntTemp::instance;
    if (name == "EnvTemp") return &FreqDistClassInfo_EnvTemp::instance;
    if (name == "EnvHumidity") return &FreqDistClassInfo_EnvHumidity::instance;
    if (name == "PSTemp") return &FreqDistClassInfo_PSTemp::instance;
    if (name == "PSInVolt") return &FreqDistClassInfo_PSInVolt::instance;
    if (name == "FanSpeed") return &FreqDistClassInfo_FanSpeed::instance;
    if (name == "CPULoad") return &FreqDistClassInfo_CPULoad::instance;
    if (name == "DanteFreqOffset") return &FreqDistClassInfo_DanteFreqOffset::instance;
    if (name == "AmpTemp") return &FreqDistClassInfo_AmpTemp::instance;
    if (name == "AmpOutVolt") return &FreqDistClassInfo_AmpOutVolt::instance;
    if (name == "AmpOutCurr") return &FreqDistClassInfo_AmpOutCurr::instance;
    return nullptr;
}

}  // namespace

TEST(V2iGoldenTables, ParameterRowsMatchFieldByField) {
    const auto lines = goldenLines('T');
    ASSERT_EQ(161u, lines.size());
    for (const auto& g : lines) {
        ASSERT_EQ(21u, g.size()) << g[1];
        const uint32_t index = goldenNumber(g[1]);
        const ParameterItem& row = V2iParameterInfo::V2I_PARAM_SPEC_TABLE[index];
        const std::string where = "row " + g[1];
        EXPECT_EQ(g[2], narrowAddress(row.address)) << where;
        EXPECT_EQ(goldenNumber(g[3]), row.id) << where;
        EXPECT_EQ(goldenNumber(g[4]), row.rows) << where;
        EXPECT_EQ(goldenNumber(g[5]), row.columns) << where;
        EXPECT_EQ(g[6], expressionName(row.expression)) << where;
        EXPECT_EQ(goldenNumber(g[7]), (uint32_t)row.holdMethod) << where;
        EXPECT_EQ(goldenNumber(g[8]), (uint32_t)row.dataType) << where;
        expectGoldenValue(g[9], row.minimum, where + " minimum");
        expectGoldenValue(g[10], row.maximum, where + " maximum");
        expectGoldenValue(g[11], row.defaultValue, where + " default");
        EXPECT_STREQ(g[12].c_str(), row.unit) << where;
        EXPECT_EQ(goldenNumber(g[13]), (uint32_t)row.scpType) << where;
        EXPECT_EQ(goldenNumber(g[14]), (uint32_t)row.scpUiType) << where;
        EXPECT_EQ(goldenNumber(g[15]), (uint32_t)row.scpAccess) << where;
        EXPECT_EQ(goldenNumber(g[16]), row.scale) << where;
        EXPECT_EQ(index, (uint32_t)row.addressIndex) << where;
        EXPECT_EQ(goldenNumber(g[17]), row.category) << where;
        EXPECT_EQ(goldenNumber(g[18]), row.functionFlags) << where;
        EXPECT_EQ(goldenNumber(g[19]), (uint32_t)row.statisticsIndex) << where;
        EXPECT_EQ(goldenNumber(g[20]), row.sensorHistoryColumns) << where;
    }
}

TEST(V2iGoldenTables, StatisticsRulesMatch) {
    const auto lines = goldenLines('R');
    ASSERT_EQ(38u, lines.size());
    for (const auto& g : lines) {
        const uint32_t index = goldenNumber(g[1]);
        const StatisticsInfo& rule = V2iStatisticsInfoTable::m_statisticsInfoTable[index];
        const std::string where = "rule " + g[1];
        EXPECT_EQ(index, rule.statisticsIndex) << where;
        EXPECT_EQ(goldenNumber(g[2]), rule.flags) << where;
        uint32_t used = 0;
        for (const std::string& target : splitGolden(g[3], ',')) {
            const uint32_t address = goldenNumber(target.substr(2));
            const size_t colon = target.find(':');
            const uint32_t column = colon == std::string::npos ? 0 : goldenNumber(target.substr(colon + 1));
            switch (target[0]) {
                case 'I': EXPECT_EQ(address, rule.integrateTarget) << where; used |= 0x01; break;
                case 'X':
                    EXPECT_EQ(address, rule.maximumTarget) << where;
                    EXPECT_EQ(column, rule.maximumColumn) << where;
                    used |= 0x02;
                    break;
                case 'N':
                    EXPECT_EQ(address, rule.minimumTarget) << where;
                    EXPECT_EQ(column, rule.minimumColumn) << where;
                    used |= 0x04;
                    break;
                case 'L': EXPECT_EQ(address, rule.latestTarget) << where; used |= 0x08; break;
                case 'F': EXPECT_EQ(address, rule.frequencyTarget) << where; used |= 0x10; break;
                case 'C': EXPECT_EQ(address, rule.countTarget) << where; used |= 0x20; break;
                default: ADD_FAILURE() << where;
            }
        }
        EXPECT_EQ(rule.flags, used) << where;
    }
    EXPECT_EQ(nullptr, V2iStatisticsInfoTable().getStatisticsInfo(38));
}

TEST(V2iGoldenTables, FrequencyClassesMatch) {
    const auto lines = goldenLines('F');
    ASSERT_EQ(12u, lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& g = lines[i];
        const FreqDistItem& item = V2iStatisticsInfoTable::m_freqDistTable[i];
        const std::string where = "distribution " + g[1];
        EXPECT_EQ(goldenNumber(g[1]), item.addressIndex) << where;
        EXPECT_EQ(goldenNumber(g[2]), item.valueType) << where;
        EXPECT_EQ(classObjectNamed(g[3]), item.classInfo) << where;
        const auto classes = splitGolden(g[4], ',');
        EXPECT_EQ(classes.size(), item.classCount) << where;
        EXPECT_EQ(V2iParameterInfo::V2I_PARAM_SPEC_TABLE[item.addressIndex].columns, item.classCount) << where;
        ASSERT_NE(nullptr, item.classInfo);
        ASSERT_EQ(classes.size(), item.classInfo->getClassCount()) << where;
        for (size_t k = 0; k < classes.size(); ++k) {
            const size_t dots = classes[k].find("..");
            expectGoldenValue(classes[k].substr(0, dots), item.classInfo->getLow((unsigned)k), where + " low");
            expectGoldenValue(classes[k].substr(dots + 2), item.classInfo->getHigh((unsigned)k), where + " high");
        }
        EXPECT_EQ(&item, V2iStatisticsInfoTable().getFreqDistItem(item.addressIndex));
    }
}

TEST(V2iGoldenTables, ExportEntriesMatchWithTheirOffsets) {
    const auto lines = goldenLines('E');
    ASSERT_EQ(39u, lines.size());
    uint32_t offset = 0;
    for (const auto& g : lines) {
        const uint32_t entry = goldenNumber(g[1]);
        const V2iExportParamInfoItem& e = V2iStatisticsExportDataTable::m_exportParamInfoTable_1_0_0[entry];
        const std::string where = "entry " + g[1];
        EXPECT_EQ(goldenNumber(g[2]), e.addressIndex) << where;
        EXPECT_EQ(goldenNumber(g[3]), e.firstRow) << where;
        EXPECT_EQ(goldenNumber(g[4]), e.endRow) << where;
        EXPECT_EQ(goldenNumber(g[5]), e.firstColumn) << where;
        EXPECT_EQ(goldenNumber(g[6]), e.columnCount) << where;
        EXPECT_EQ(goldenNumber(g[7]), e.elementSize) << where;
        EXPECT_EQ(goldenNumber(g[8]), e.flags) << where;
        if (g[9] != "-") {
            EXPECT_EQ(goldenNumber(g[9]), offset) << where;
            offset += (e.endRow - e.firstRow) * e.columnCount * e.elementSize;
        }
    }
    EXPECT_EQ(356u, offset);
    V2iStatisticsExportDataTable table;
    EXPECT_EQ(356u, table.getExportModelParamDataSize(EXPORT_VERSION_1_0_0));
    EXPECT_EQ(408u, table.getExportAllDataSize());
    EXPECT_EQ(1u, table.getExportVersionNum());
}

TEST(V2iGoldenTables, FaultRecordsMatch) {
    const auto lines = goldenLines('X');
    ASSERT_EQ(56u, lines.size());
    V2iFaultStatusHistoryInfoTable table;
    for (const auto& g : lines) {
        const uint32_t index = goldenNumber(g[1]);
        const FaultStatusInfo* info = table.getFaultStatusInfo(index);
        ASSERT_NE(nullptr, info) << g[1];
        const std::string where = "fault " + g[1];
        EXPECT_EQ(index, info->addressIndex) << where;
        EXPECT_EQ(goldenNumber(g[2]), info->kind) << where;
        EXPECT_EQ(goldenNumber(g[3]), info->oneBit) << where;
        EXPECT_EQ(goldenNumber(g[4]), info->sevenBit) << where;
        EXPECT_EQ(goldenNumber(g[5]), info->group) << where;
        EXPECT_EQ(goldenNumber(g[6]), info->item) << where;
        EXPECT_EQ(goldenNumber(g[7]), info->indexMode) << where;
        EXPECT_EQ(goldenNumber(g[8]), info->base) << where;
        EXPECT_EQ(goldenNumber(g[9]), info->limit) << where;
    }
    EXPECT_EQ(nullptr, table.getFaultStatusInfo(64));
    EXPECT_EQ(nullptr, table.getFaultStatusInfo(121));
}

TEST(V2iParameterTable, LooksUpRowsByIndex) {
    V2iParameterInfo store;
    EXPECT_EQ(161u, store.getParameterItemNum());
    const ParameterItem* last = store.getParameterItem(160);
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(std::wstring(L"V2I.AMP:Stats/Amp/OverCurr"), last->address);
    EXPECT_EQ(nullptr, store.getParameterItem(161));
    EXPECT_EQ(nullptr, store.getParameterItem(0xFFFFFFFFu));
    EXPECT_FALSE(V2iParameterInfo::hasV2iAddress(nullptr));
    for (uint32_t i = 0; i < 161; ++i) {
        const bool reserved = (i >= 111 && i <= 118) || i == 125;
        EXPECT_EQ(!reserved, V2iParameterInfo::hasV2iAddress(store.getParameterItem(i))) << i;
    }
}

TEST(V2iParameterTable, ListsTheFiftyEightSupportedRowsAscending) {
    auto store = v2itest::makeStore();
    ASSERT_EQ(58u, store->getSupportedParameterNum());
    std::vector<uint32_t> listed;
    for (uint32_t n = 0; n < 58; ++n) {
        uint32_t index = 0;
        ASSERT_EQ(0, store->getSupportedParameterIndex(index, n));
        listed.push_back(index);
    }
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i <= 26; ++i) expected.push_back(i);
    for (uint32_t i : {27, 35, 36, 37, 47, 53, 54, 75, 76, 77, 86, 87, 97, 98, 99, 100, 104, 105, 121, 122, 123,
                       124, 126, 128, 148, 149, 150, 151, 152, 153, 154})
        expected.push_back(i);
    EXPECT_EQ(expected, listed);
    uint32_t index = 0;
    EXPECT_EQ(v2itest::kFail, store->getSupportedParameterIndex(index, 58));
}

TEST(V2iParameterTable, ProductNameOfSixteenCharactersIsStoredWhole) {
    auto store = v2itest::makeStore();
    ASSERT_EQ(0, store->setV2iParameter(255, v2itest::kProductName, 0, 0, KVariant("RV8-0123456789AB", 100)));
    KVariant v;
    ASSERT_EQ(0, store->getV2iParameter(255, v2itest::kProductName, 0, 0, v));
    EXPECT_STREQ("RV8-0123456789AB", v.toString());
}
