// GEQ on faders: the band records and collections, the band strips on the
// panel's channel strips and the GEQ-on-fader section.
#include <string>
#include <vector>

#include "OrvaneHUI/HUIViewSection/OrvaneGEQBandInfo.h"
#include "view_fixture.h"

using namespace huitest;
using ORVANE::GEQBandChannel;
using ORVANE::OrvaneGEQBandCollection;
using ORVANE::OrvaneGEQBandInfo;

namespace {

const kerr_t kBandFail = (kerr_t)0x80000000u;

// Standard output of one call.
template <class F>
std::string stdoutOf(F f) {
    ::testing::internal::CaptureStdout();
    f();
    return ::testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(GEQBandInfo, ValidArgumentsGiveALabelledRecordAndAnyInvalidOneTheAllZeroRecord) {
    struct Row {
        unsigned int channel, band;
        int gain;
        bool valid;
        const char* label;
    };
    const Row rows[] = {
        {5, 30, -1500, true, "20.0k"}, {1, 0, 1500, true, "20.0"}, {10, 17, 0, true, "1.00k"},
        {0, 7, 3, true, "100"},        {11, 0, 0, false, nullptr}, {1, 31, 0, false, nullptr},
        {1, 0, 1501, false, nullptr},  {1, 0, -1501, false, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.channel) + ":" + std::to_string(r.band) + ":" + std::to_string(r.gain));
        const OrvaneGEQBandInfo info((GEQBandChannel)r.channel, r.band, r.gain);
        EXPECT_EQ((unsigned int)info.getChannel(), r.valid ? r.channel : 0u);
        EXPECT_EQ(info.getBandID(), r.valid ? r.band : 0u);
        EXPECT_EQ(info.getGain(), r.valid ? r.gain : 0);
        if (r.label)
            EXPECT_STREQ(info.getBandString(), r.label);
        else
            EXPECT_EQ(info.getBandString(), nullptr);
    }
    std::string text;
    OrvaneGEQBandInfo((GEQBandChannel)8, 0, 0).toChannelTypeString(text);
    EXPECT_EQ(text, "Mix");
    OrvaneGEQBandInfo((GEQBandChannel)9, 0, 0).toChannelTypeString(text);
    EXPECT_EQ(text, "Stereo");
    OrvaneGEQBandInfo().toChannelTypeString(text);
    EXPECT_EQ(text, "");
}

TEST(GEQBandInfo, SettersRefuseOutOfRangeValuesAndKeepTheOldOnes) {
    OrvaneGEQBandInfo info((GEQBandChannel)3, 12, 200);
    struct Row {
        unsigned int gain;
        kerr_t result;
        int kept;
    };
    const Row gains[] = {{(unsigned int)-1501, kBandFail, 200}, {1501, kBandFail, 200},
                         {(unsigned int)-1500, 0, -1500},       {1500, 0, 1500}};
    for (const Row& r : gains) {
        const std::string out = stdoutOf([&] { EXPECT_EQ(info.setGain(r.gain), r.result) << (int)r.gain; });
        EXPECT_EQ(info.getGain(), r.kept);
        if (r.result != 0) EXPECT_NE(out.find("[E] OrvaneGEQBandInfo::setGain() - invalid gain [" + std::to_string((int)r.gain) + "]"), std::string::npos);
    }
    EXPECT_EQ(info.setChannel((GEQBandChannel)11), kBandFail);
    EXPECT_EQ(info.setBandID(31), kBandFail);
    EXPECT_EQ(info.set((GEQBandChannel)1, 31, 0), kBandFail);
    EXPECT_EQ(info, OrvaneGEQBandInfo((GEQBandChannel)3, 12, 1500)) << "nothing changed";
    EXPECT_STREQ(info.getBandString(), "315");

    // Filled field by field it equals the constructed record.
    OrvaneGEQBandInfo filled;
    EXPECT_EQ(filled.setChannel((GEQBandChannel)3), 0);
    EXPECT_EQ(filled.setBandID(12), 0);
    EXPECT_EQ(filled.setGain(1500), 0);
    EXPECT_EQ(filled, info);
    EXPECT_STREQ(filled.getBandString(), "315");
    EXPECT_EQ(filled.clear(), 0);
    EXPECT_EQ(filled.getBandString(), nullptr);
    EXPECT_NE(filled, info);
}

TEST(GEQBandCollection, TheLimitRefusesIdsAsInvalidAndMissingBandsAreReportedAsSuch) {
    OrvaneGEQBandCollection none;
    OrvaneGEQBandInfo record((GEQBandChannel)2, 0, 0);
    EXPECT_EQ(none.addBandInfo(0, &record), kBandFail) << "the default collection takes no id";

    OrvaneGEQBandCollection bands(31);
    std::vector<OrvaneGEQBandInfo> records;
    records.reserve(31);
    for (unsigned int id = 0; id < 31; ++id) records.emplace_back((GEQBandChannel)2, id, (int)id);
    for (unsigned int id = 1; id < 31; ++id) ASSERT_EQ(bands.addBandInfo(id, &records[id]), 0);
    GEQBandChannel channel = (GEQBandChannel)5;
    std::string out = stdoutOf([&] { EXPECT_EQ(bands.getChannel(channel), kBandFail); });
    EXPECT_EQ((unsigned int)channel, 0u);
    EXPECT_NE(out.find("[E] OrvaneGEQBandCollection::getChannel() - no element"), std::string::npos);
    ASSERT_EQ(bands.addBandInfo(0, &records[0]), 0);
    EXPECT_EQ(bands.getChannel(channel), 0);
    EXPECT_EQ((unsigned int)channel, 2u);

    out = stdoutOf([&] { EXPECT_EQ(bands.getBandInfo(31), nullptr); });
    EXPECT_NE(out.find("[E] OrvaneGEQBandCollection::getBandInfo() - invalid bandID [31]"), std::string::npos);
    int gain = 7;
    out = stdoutOf([&] { EXPECT_EQ(bands.getGain(31, gain), kBandFail); });
    EXPECT_EQ(gain, 0);
    EXPECT_NE(out.find("getGain() - invalid bandID [31]"), std::string::npos);
    const char* label = "x";
    EXPECT_EQ(bands.getBandFrquencyString(30, label), 0);
    EXPECT_STREQ(label, "20.0k");
    EXPECT_EQ(bands.getGain(17, gain), 0);
    EXPECT_EQ(gain, 17);

    // Removing entries leaves the records to their owner.
    EXPECT_EQ(bands.deleteBandInfo(17), 0);
    out = stdoutOf([&] { EXPECT_EQ(bands.getBandInfo(17), nullptr); });
    EXPECT_NE(out.find("getBandInfo() - no match band info [17]"), std::string::npos);
    out = stdoutOf([&] { EXPECT_EQ(bands.getGain(17, gain), kBandFail); });
    EXPECT_NE(out.find("getGain() - no specified band info [17]"), std::string::npos);
    EXPECT_EQ(bands.deleteBandInfo(17), kBandFail);
    EXPECT_EQ(bands.deleteAllBandInfo(), 0);
    EXPECT_EQ(bands.size(), 0u);
    EXPECT_EQ(records[17].getGain(), 17);
}

TEST(GEQBandCollection, ASecondRecordForABandReplacesTheFirstAndStillFails) {
    OrvaneGEQBandCollection bands(31);
    OrvaneGEQBandInfo first((GEQBandChannel)1, 7, 100), second((GEQBandChannel)1, 7, -100);
    ASSERT_EQ(bands.addBandInfo(7, &first), 0);
    const std::string out = stdoutOf([&] { EXPECT_EQ(bands.addBandInfo(7, &second), kBandFail); });
    EXPECT_NE(out.find("[E] OrvaneGEQBandCollection::addBandInfo() - already exist the bandInfo of same bandID"),
              std::string::npos);
    EXPECT_EQ(bands.getBandInfo(7), &second);
    EXPECT_EQ(bands.addBandInfo(8, nullptr), kBandFail);
}
