// GEQ on faders: the band records and collections, the band strips on the
// panel's channel strips and the GEQ-on-fader section.
#include <string>
#include <vector>

#include "MMSFunc/MMSFunction.h"
#include "OrvaneHUI/HUIViewSection/OrvaneGEQBandInfo.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIGEQBand.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionGEQOnFader.h"
#include "view_fixture.h"

using namespace huitest;
using ORVANE::GEQBandChannel;
using ORVANE::OrvaneGEQBandCollection;
using ORVANE::OrvaneGEQBandInfo;

namespace {

// Calls that fail are compared with this exact value, except where a write reaches the model core,
// whose refusal is checked only as a negative result.
const kerr_t kBandFail = (kerr_t)0x80000000u;

// Standard output of one call.
template <class F>
std::string stdoutOf(F f) {
    ::testing::internal::CaptureStdout();
    // Expectations inside f that fail print into the captured text, yet still fail the test.
    // Captures cannot be nested, so f must not call stdoutOf itself.
    f();
    return ::testing::internal::GetCapturedStdout();
}

}  // namespace

// A record takes channels 0 to 10, bands 0 to 30 and gains from -1500 to 1500. The constructor has
// no result to return, so a refusal shows only in the fields read back.
TEST(GEQBandInfo, ValidArgumentsGiveALabelledRecordAndAnyInvalidOneTheAllZeroRecord) {
    struct Row {
        unsigned int channel, band;
        int gain;
        bool valid;
        const char* label;
    };
    // The rows sit on the limits and one step beyond: channel 11, band 31 and gains 1501 and -1501
    // are refused. Channel 0 with band 7 is valid and keeps its label, so channel 0 alone does not
    // make a record invalid.
    const Row rows[] = {
        {5, 30, -1500, true, "20.0k"}, {1, 0, 1500, true, "20.0"}, {10, 17, 0, true, "1.00k"},
        {0, 7, 3, true, "100"},        {11, 0, 0, false, nullptr}, {1, 31, 0, false, nullptr},
        {1, 0, 1501, false, nullptr},  {1, 0, -1501, false, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.channel) + ":" + std::to_string(r.band) + ":" + std::to_string(r.gain));
        const OrvaneGEQBandInfo info((GEQBandChannel)r.channel, r.band, r.gain);
        // One bad argument clears the good ones too: {1, 0, 1501} reads back channel 0 although
        // channel 1 is in range.
        EXPECT_EQ((unsigned int)info.getChannel(), r.valid ? r.channel : 0u);
        EXPECT_EQ(info.getBandID(), r.valid ? r.band : 0u);
        EXPECT_EQ(info.getGain(), r.valid ? r.gain : 0);
        // A refused record has a null label, not an empty string, so callers must test the pointer
        // before using it as text.
        if (r.label)
            EXPECT_STREQ(info.getBandString(), r.label);
        else
            EXPECT_EQ(info.getBandString(), nullptr);
    }
    // The string is reused on purpose: the last call has to replace "Stereo" with an empty text,
    // not leave it standing.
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
    // setGain takes an unsigned value but judges it as signed, so -1500 arrives wrapped and is
    // still stored as -1500. The refused rows come first, while the constructor's 200 is there to
    // be kept.
    const Row gains[] = {{(unsigned int)-1501, kBandFail, 200}, {1501, kBandFail, 200},
                         {(unsigned int)-1500, 0, -1500},       {1500, 0, 1500}};
    for (const Row& r : gains) {
        const std::string out = stdoutOf([&] { EXPECT_EQ(info.setGain(r.gain), r.result) << (int)r.gain; });
        EXPECT_EQ(info.getGain(), r.kept);
        if (r.result != 0) EXPECT_NE(out.find("[E] OrvaneGEQBandInfo::setGain() - invalid gain [" + std::to_string((int)r.gain) + "]"), std::string::npos);
    }
    EXPECT_EQ(info.setChannel((GEQBandChannel)11), kBandFail);
    EXPECT_EQ(info.setBandID(31), kBandFail);
    // Channel 1 and gain 0 would be accepted on their own, but band 31 makes set() refuse the
    // three together; a partial update would break the comparison below.
    EXPECT_EQ(info.set((GEQBandChannel)1, 31, 0), kBandFail);
    EXPECT_EQ(info, OrvaneGEQBandInfo((GEQBandChannel)3, 12, 1500)) << "nothing changed";
    // The label still belongs to band 12, so the refused band 31 did not touch it either.
    EXPECT_STREQ(info.getBandString(), "315");

    // Filled field by field it equals the constructed record.
    OrvaneGEQBandInfo filled;
    EXPECT_EQ(filled.setChannel((GEQBandChannel)3), 0);
    EXPECT_EQ(filled.setBandID(12), 0);
    EXPECT_EQ(filled.setGain(1500), 0);
    EXPECT_EQ(filled, info);
    EXPECT_STREQ(filled.getBandString(), "315");
    // Clearing takes the label away as well, which puts the record back in the state of a default
    // constructed one.
    EXPECT_EQ(filled.clear(), 0);
    EXPECT_EQ(filled.getBandString(), nullptr);
    EXPECT_NE(filled, info);
}

TEST(GEQBandCollection, TheLimitRefusesIdsAsInvalidAndMissingBandsAreReportedAsSuch) {
    OrvaneGEQBandCollection none;
    OrvaneGEQBandInfo record((GEQBandChannel)2, 0, 0);
    // Even the lowest id is refused here, so a collection has to be built with its band count
    // before it can be filled.
    EXPECT_EQ(none.addBandInfo(0, &record), kBandFail) << "the default collection takes no id";

    OrvaneGEQBandCollection bands(31);
    std::vector<OrvaneGEQBandInfo> records;
    records.reserve(31);
    // The gain equals the band id, so a gain read back later tells which record was found. The
    // vector is filled before the first addBandInfo because the collection keeps pointers to its
    // elements, and growth could move them.
    for (unsigned int id = 0; id < 31; ++id) records.emplace_back((GEQBandChannel)2, id, (int)id);
    // Band 0 is left out at first. getChannel then fails although thirty records of channel 2 are
    // present, which shows that it depends on the entry for band 0.
    for (unsigned int id = 1; id < 31; ++id) ASSERT_EQ(bands.addBandInfo(id, &records[id]), 0);
    // The start value 5 is neither the failure value 0 nor the real channel 2, so both results
    // below must have been written by the call.
    GEQBandChannel channel = (GEQBandChannel)5;
    std::string out = stdoutOf([&] { EXPECT_EQ(bands.getChannel(channel), kBandFail); });
    EXPECT_EQ((unsigned int)channel, 0u);
    EXPECT_NE(out.find("[E] OrvaneGEQBandCollection::getChannel() - no element"), std::string::npos);
    ASSERT_EQ(bands.addBandInfo(0, &records[0]), 0);
    EXPECT_EQ(bands.getChannel(channel), 0);
    EXPECT_EQ((unsigned int)channel, 2u);

    // Id 31 is beyond the limit and is logged as invalid. An id within the limit that has no
    // record gets a different message, as band 17 does after its removal.
    out = stdoutOf([&] { EXPECT_EQ(bands.getBandInfo(31), nullptr); });
    EXPECT_NE(out.find("[E] OrvaneGEQBandCollection::getBandInfo() - invalid bandID [31]"), std::string::npos);
    // A failed getGain still writes its output: the 7 has to become 0, so a caller cannot keep a
    // default in that variable.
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
    // The id is in range but its entry is already gone, so a second removal fails where the first
    // one succeeded.
    EXPECT_EQ(bands.deleteBandInfo(17), kBandFail);
    EXPECT_EQ(bands.deleteAllBandInfo(), 0);
    EXPECT_EQ(bands.size(), 0u);
    EXPECT_EQ(records[17].getGain(), 17);
}

TEST(GEQBandCollection, ASecondRecordForABandReplacesTheFirstAndStillFails) {
    OrvaneGEQBandCollection bands(31);
    OrvaneGEQBandInfo first((GEQBandChannel)1, 7, 100), second((GEQBandChannel)1, 7, -100);
    ASSERT_EQ(bands.addBandInfo(7, &first), 0);
    // The failure result does not mean that nothing happened: the new record is already in place.
    // A caller that drops the second record after this failure would leave the collection pointing
    // at it.
    const std::string out = stdoutOf([&] { EXPECT_EQ(bands.addBandInfo(7, &second), kBandFail); });
    EXPECT_NE(out.find("[E] OrvaneGEQBandCollection::addBandInfo() - already exist the bandInfo of same bandID"),
              std::string::npos);
    // Comparing addresses shows that the collection hands back the caller's own object, so the
    // record must outlive its entry.
    EXPECT_EQ(bands.getBandInfo(7), &second);
    EXPECT_EQ(bands.addBandInfo(8, nullptr), kBandFail);
}

namespace {

const char kTargetGEQ[] = "/ConsoleStatus/Common:0/GEQOnFader:0/TargetGEQ:0";

// The bus counts from 0 within its node. Channels 1 to 8 are mixes and 9 and 10 are stereo buses,
// so channel 3 is Mix:2 and channel 10 is Stereo:1.
std::string gainOf(const char* node, unsigned int bus, unsigned int band) {
    return std::string("/Mixing/") + node + ":" + std::to_string(bus) + "/GEQ:0/Band:" + std::to_string(band) +
           "/Gain:0";
}
// This index also counts from 0: the start band of target channel 3 is startBandOf(2).
std::string startBandOf(unsigned int mix) {
    return "/ConsoleSetup/Common:0/GEQOnFader:0/Mix:" + std::to_string(mix) + "/StartBand:0";
}

// Stands in for the section that normally listens to a strip. It keeps the record pointers for
// comparison by identity and changes no gain, so the tests see what the strip does alone.
class RecordingBandListener : public ORVANE::IOrvaneHUIGEQBandEventListener {
public:
    kerr_t notifyNominalFunction(const OrvaneGEQBandInfo* info) override {
        nominal.push_back(info);
        return 0;
    }
    kerr_t geinChanged() override {
        ++gains;
        return 0;
    }
    std::vector<const OrvaneGEQBandInfo*> nominal;
    int gains = 0;
};

}  // namespace

class GEQBandStripTest : public PanelViewTest {
protected:
    void TearDown() override {
        // The strip has the panel's layer as its parent, so it is finalized and destroyed before
        // the panel goes. The listener is declared after the strip and would otherwise be
        // destroyed first, while the strip still points at it. The pointer is null when startPanel
        // failed.
        if (band) (void)band->finalize();
        band.reset();
        PanelViewTest::TearDown();
    }
    // A strip of its own on the first channel strip's keys and fader,
    // above the channel strip that shares them.
    void startWithStrip(OrvaneGEQBandInfo* info) {
        // A fatal failure in a helper returns only from that helper; the macro makes this function
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(startPanel());
        band.reset(new ORVANE::OrvaneHUIGEQBand());
        // Number, sheet, index, parent and listener are set before initialize, which succeeds only
        // once. The band comes afterwards and may be left out to test a strip without one.
        ASSERT_EQ(band->setStripNo(0), 0);
        ASSERT_EQ(band->setSheetID(1), 0);
        ASSERT_EQ(band->setIndexInSheet(1), 0);
        ASSERT_EQ(band->setParent(layer()), 0);
        ASSERT_EQ(band->setEventListener(&listener), 0);
        ASSERT_EQ(band->initialize(), 0);
        if (info) ASSERT_EQ(band->setBandInfo(info, true), 0);
    }
    std::unique_ptr<ORVANE::OrvaneHUIGEQBand> band;
    RecordingBandListener listener;
};

TEST_F(GEQBandStripTest, TheStripBindsItsElementsAndTheBandsGainParameter) {
    ASSERT_NO_FATAL_FAILURE(startWithStrip(nullptr));
    EXPECT_EQ(band->setIndexInSheet(0), kBandFail);
    EXPECT_EQ(band->setIndexInSheet(9), kBandFail);
    EXPECT_EQ(band->setSheetID(5), kBandFail);
    // The refused indices 0 and 9 leave index 1 in place. The index counts from 1 and is the
    // number at the end of the element names below.
    EXPECT_EQ(band->indexInSheet(), 1u);
    EXPECT_STREQ(band->selKey().elementKey().c_str(), "PNFD/Sel1");
    EXPECT_STREQ(band->cueKey().elementKey().c_str(), "PNFD/Cue1");
    EXPECT_STREQ(band->onKey().elementKey().c_str(), "PNFD/On1");
    EXPECT_STREQ(band->fader().elementKey().c_str(), "PNFD/Fader1");
    EXPECT_FALSE(band->onKey().isEnabled()) << "no band yet";
    EXPECT_EQ(band->fader().modelData(0), nullptr);
    // Without a band there is no gain address to write to, so the call fails with a log line.
    const std::string out = stdoutOf([&] { EXPECT_EQ(band->setGain(100), kBandFail); });
    EXPECT_NE(out.find("[E] OrvaneHUIGEQBand::setGain() - no band info"), std::string::npos);
    EXPECT_EQ(band->initialize(), kBandFail) << "only once";

    struct Row {
        unsigned int channel, band;
        std::string address;
    };
    // These rows cover both nodes and the two ends of the band range: channel 10 with band 30 has
    // to become Stereo:1 and Band:30.
    const Row rows[] = {{1, 0, gainOf("Mix", 0, 0)}, {10, 30, gainOf("Stereo", 1, 30)}, {3, 12, gainOf("Mix", 2, 12)}};
    std::vector<OrvaneGEQBandInfo> records;
    // The strip keeps a pointer to the record while the next one is appended, so the vector must
    // not reallocate within the loop.
    records.reserve(3);
    for (const Row& r : rows) {
        records.emplace_back((GEQBandChannel)r.channel, r.band, 0);
        // The parameter holds -300 before the band is set, while the record starts at 0. Reading
        // -300 from the record afterwards proves that binding copies from the store to the record
        // and not the other way.
        write(r.address.c_str(), KVariant(-300));
        ASSERT_EQ(band->setBandInfo(&records.back(), false), 0);
        EXPECT_EQ(band->gainAddress(), r.address);
        EXPECT_STREQ(band->fader().parameterName(0).c_str(), r.address.c_str());
        // Fader and On key share one address, which lets the key's lamp follow the gain that the
        // fader moves.
        EXPECT_STREQ(band->onKey().parameterName(0).c_str(), r.address.c_str());
        EXPECT_EQ(records.back().getGain(), -300) << "the record takes the parameter's gain";
    }
    const std::string none = stdoutOf([&] { EXPECT_EQ(band->setBandInfo(nullptr, true), kBandFail); });
    EXPECT_NE(none.find("[E] OrvaneHUIGEQBand::setBandInfo() - invalid band info"), std::string::npos);
}

TEST_F(GEQBandStripTest, TheOnKeyIsDarkOnlyWhenFlatAndAsksOncePerPressForFlat) {
    OrvaneGEQBandInfo info((GEQBandChannel)1, 4, 0);
    ASSERT_NO_FATAL_FAILURE(startWithStrip(&info));
    const std::string gain = gainOf("Mix", 0, 4);
    // Boost and cut both light the key, down to a gain of -5; only exactly 0 is dark. The last row
    // leaves the gain at 1500 for the key presses below.
    const std::pair<int, bool> rows[] = {{-10, true}, {-5, true}, {0, false}, {6, true}, {-1500, true}, {1500, true}};
    for (const auto& r : rows) {
        set(gain.c_str(), KVariant(r.first));
        EXPECT_EQ(lit("PNFD/On1"), r.second) << "gain " << r.first;
        EXPECT_EQ(info.getGain(), r.first);
    }
    EXPECT_GT(listener.gains, 0);
    ASSERT_NO_FATAL_FAILURE(key("PNFD/On1", 2, true));
    // The listener receives the address of the very record given to setBandInfo, so it can tell
    // from it which channel and band to set flat.
    EXPECT_EQ(listener.nominal, std::vector<const OrvaneGEQBandInfo*>{&info});
    ASSERT_NO_FATAL_FAILURE(key("PNFD/On1", 2, false));
    EXPECT_EQ(listener.nominal.size(), 1u) << "nothing on release";
    ASSERT_NO_FATAL_FAILURE(key("PNFD/On1", 2, true));
    ASSERT_NO_FATAL_FAILURE(key("PNFD/On1", 2, false));
    EXPECT_EQ(listener.nominal.size(), 2u);
    // The strip only passes the request on. Setting the gain to 0 is the listener's work, and this
    // listener merely records.
    EXPECT_EQ(read(gain.c_str()), 1500u) << "the key itself writes nothing";
    EXPECT_FALSE(lit("PNFD/Sel1"));
    EXPECT_FALSE(lit("PNFD/Cue1"));
}

TEST_F(GEQBandStripTest, FaderWritesCarryTheStripsFactorAndSetGainReportsTheStore) {
    OrvaneGEQBandInfo info((GEQBandChannel)2, 9, 0);
    ASSERT_NO_FATAL_FAILURE(startWithStrip(&info));
    // The two strips get different numbers, 3 and 5, because the number goes into both the origin
    // of a fader write and the timer id.
    ASSERT_EQ(band->setStripNo(3), 0);
    ORVANE::OrvaneHUIGEQBand other;
    (void)other.setStripNo(5);
    (void)other.setIndexInSheet(6);
    (void)other.setParent(layer());
    ASSERT_EQ(other.initialize(), 0);
    OrvaneGEQBandInfo otherInfo((GEQBandChannel)2, 10, 0);
    ASSERT_EQ(other.setBandInfo(&otherInfo, true), 0);
    // The accessor gives a const reference, so the cast is needed to move the fader from the test.
    ASSERT_EQ(const_cast<HUISYSTEM::HUIFader&>(other.fader()).setPosition(700), 0);
    // The origin is 97 plus the strip number, so strip 5 writes with 102. It depends on the number
    // and not on index 6 in the sheet.
    EXPECT_EQ(originOf(gainOf("Mix", 1, 10).c_str()), 97 + 5);
    EXPECT_NE(read(gainOf("Mix", 1, 10).c_str()), 0u);

    // The result comes from the store and may be above 0 on success, so only the sign is checked.
    EXPECT_GE(band->setGain(250), 0);
    EXPECT_EQ((int)read(gainOf("Mix", 1, 9).c_str()), 250);
    EXPECT_EQ(info.getGain(), 250);
    EXPECT_NE(band->timeoutTimerId(), other.timeoutTimerId());
    EXPECT_GE(band->timeoutTimerId(), (unsigned int)ORVANE::OrvaneHUIGEQBand::TIMEOUT_TIMER_BASE)
        << "clear of the panel system's timers and the strips' DCA timers";
    (void)other.finalize();
}

// The section is reached through the running panel's layer, so these tests use the panel's own
// eight strips and not a separate one.
class GEQOnFaderTest : public PanelViewTest {
protected:
    ORVANE::OrvaneHUIViewSectionGEQOnFader* geq() { return layer()->geqOnFaderSection(); }
    // Strip i's band as "channel:band".
    std::string shown(unsigned int i) {
        // A missing strip and a strip without a band both give "-", so a test that expects bands
        // fails with a readable text and no null access.
        const OrvaneGEQBandInfo* info = geq()->strip(i) ? geq()->strip(i)->getGEQBandInfo() : nullptr;
        return info ? std::to_string((unsigned int)info->getChannel()) + ":" + std::to_string(info->getBandID()) : "-";
    }
    std::string bands() {
        std::string out;
        for (unsigned int i = 0; i < 8; ++i) out += (i ? " " : "") + shown(i);
        return out;
    }
};

TEST_F(GEQOnFaderTest, TheTargetsStartBandChoosesTheBandsOfTheEightStrips) {
    ASSERT_NO_FATAL_FAILURE(startPanel());
    ASSERT_NE(geq(), nullptr);
    EXPECT_EQ(geq()->stripCount(), 8u);
    set(kTargetGEQ, KVariant(3u));
    ASSERT_TRUE(geq()->isShown());
    // No start band has been set for this mix yet, so the strips begin at band 0.
    EXPECT_EQ(bands(), "3:0 3:1 3:2 3:3 3:4 3:5 3:6 3:7");
    EXPECT_EQ(geq()->strip(0)->gainAddress(), gainOf("Mix", 2, 0));
    EXPECT_STREQ(geq()->strip(0)->getGEQBandInfo()->getBandString(), "20.0");
    EXPECT_STREQ(geq()->strip(7)->getGEQBandInfo()->getBandString(), "100");
    EXPECT_STREQ(geq()->strip(7)->fader().parameterName(0).c_str(), gainOf("Mix", 2, 7).c_str());

    set(startBandOf(2).c_str(), KVariant(23u));
    // 23 is the highest start band that fills the eight strips, since 23 + 7 = 30 is the last
    // band.
    EXPECT_EQ(bands(), "3:23 3:24 3:25 3:26 3:27 3:28 3:29 3:30");
    EXPECT_STREQ(geq()->strip(7)->getGEQBandInfo()->getBandString(), "20.0k");

    set(startBandOf(2).c_str(), KVariant(24u));
    // Strip 7 would need band 24 + 7 = 31, which does not exist. The section logs that and leaves
    // the strip on band 30, so bands 30 appears twice.
    EXPECT_EQ(bands(), "3:24 3:25 3:26 3:27 3:28 3:29 3:30 3:30") << "the last strip keeps its band";
    EXPECT_EQ(logCount("[E] OrvaneHUIViewSectionGEQOnFader::updateAllBand() - no band info [3:31]"), 1);

    set(startBandOf(1).c_str(), KVariant(5u));
    EXPECT_EQ(geq()->startBand(), 24u) << "another GEQ's start band";

    // Choosing the current target again is no error: it returns 0 and only logs.
    EXPECT_EQ(geq()->setTargetChannel(3), 0);
    EXPECT_EQ(logCount("[i] OrvaneHUIViewSectionGEQOnFader::setTargetChannel() - no change [3]"), 1);

    // Written before the target changes, so the section has to read the stored start band at the
    // switch and cannot rely on a later notification.
    write("/ConsoleSetup/Common:0/GEQOnFader:0/Stereo:0/StartBand:0", KVariant(2u));
    set(kTargetGEQ, KVariant(9u));
    // The start band parameter is bound anew for each target, which is also why the change for
    // another mix was ignored above.
    EXPECT_STREQ(geq()->parameterName(2).c_str(), "/ConsoleSetup/Common:0/GEQOnFader:0/Stereo:0/StartBand:0");
    EXPECT_EQ(bands(), "9:2 9:3 9:4 9:5 9:6 9:7 9:8 9:9");
    EXPECT_EQ(geq()->strip(0)->gainAddress(), gainOf("Stereo", 0, 2));

    set(kTargetGEQ, KVariant(3u));
    // Start band 24 again has nothing for the last strip, and that strip now keeps what the stereo
    // target left there, 9:9. A kept band can therefore belong to another GEQ than the target.
    EXPECT_EQ(bands(), "3:24 3:25 3:26 3:27 3:28 3:29 3:30 9:9") << "Mix 3 comes back at its bands";
}

TEST_F(GEQOnFaderTest, ATargetSetBeforeStartShowsItsBandsAndOnSetsTheBandFlat) {
    ASSERT_NO_FATAL_FAILURE(startRunning());
    // The store is bound before the panel starts, so that the target and a gain are already there
    // when the section first reads them.
    ASSERT_NO_FATAL_FAILURE(bindStore());
    write(kTargetGEQ, KVariant(2u));
    write(gainOf("Mix", 1, 5).c_str(), KVariant(450));
    ASSERT_NO_FATAL_FAILURE(startPanel());
    ASSERT_TRUE(geq()->isShown());
    EXPECT_EQ(bands(), "2:0 2:1 2:2 2:3 2:4 2:5 2:6 2:7");
    EXPECT_EQ(geq()->strip(5)->getGEQBandInfo()->getGain(), 450);
    // Strips count from 0 and panel elements from 1: strip 5 shows band 5 and has the key On6.
    EXPECT_TRUE(lit("PNFD/On6"));
    ASSERT_NO_FATAL_FAILURE(key("PNFD/On6", 42, true));
    ASSERT_NO_FATAL_FAILURE(key("PNFD/On6", 42, false));
    // Here the section is the listener, so the press that only sent a request in the strip test
    // ends as a written gain of 0.
    EXPECT_EQ(read(gainOf("Mix", 1, 5).c_str()), 0u);
    EXPECT_FALSE(lit("PNFD/On6"));

    // A record without GEQ asks for nothing.
    OrvaneGEQBandInfo none;
    // A default record has channel 0, which names no GEQ. The request succeeds without any work.
    EXPECT_EQ(geq()->notifyNominalFunction(&none), 0);
}

TEST_F(GEQOnFaderTest, WithFifteenBandsInUseFlatBandsArePinnedUntilOneBandIsFlatAgain) {
    ASSERT_NO_FATAL_FAILURE(startRunning());
    ASSERT_NO_FATAL_FAILURE(bindStore());
    // Bands 1 and 3 shown and boosted, thirteen more out of sight.
    const unsigned int used[] = {1, 3, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    // Fifteen gains other than 0 reach the limit. Eleven would not be seen by looking only at the
    // shown strips plus two, so the count has to cover the whole GEQ.
    for (unsigned int b : used) write(gainOf("Mix", 2, b).c_str(), KVariant(300));
    ASSERT_NO_FATAL_FAILURE(startPanel());
    set(kTargetGEQ, KVariant(3u));
    ASSERT_TRUE(geq()->isFaderHeld());
    std::string held;
    for (unsigned int i = 0; i < 8; ++i) held += geq()->strip(i)->isFaderHeld() ? '1' : '0';
    // Strips 1 and 3 show boosted bands and stay movable. The other six are flat, and moving one
    // of them would take a sixteenth band into use.
    EXPECT_EQ(held, "10101111");

    // The guard itself: a flat band refuses the move, a boosted one takes it.
    bool refuse = false;
    ORVANE::OrvaneHUIGEQBand* flat = geq()->strip(0);
    ORVANE::OrvaneHUIGEQBand* boosted = geq()->strip(1);
    EXPECT_EQ(flat->faderMoved(flat->fader(), refuse), 0);
    EXPECT_TRUE(refuse);
    // refuse is still true from the flat strip, so the call has to write false itself.
    EXPECT_EQ(boosted->faderMoved(boosted->fader(), refuse), 0);
    EXPECT_FALSE(refuse);

    // A shown band back to flat frees every strip.
    set(gainOf("Mix", 2, 1).c_str(), KVariant(0));
    EXPECT_FALSE(geq()->isFaderHeld());
    for (unsigned int i = 0; i < 8; ++i) EXPECT_FALSE(geq()->strip(i)->isFaderHeld()) << "strip " << i;
    EXPECT_EQ(flat->faderMoved(flat->fader(), refuse), 0);
    EXPECT_FALSE(refuse) << "a band is free again";
    set(gainOf("Mix", 2, 1).c_str(), KVariant(300));
    // Back at fifteen bands the hold returns without a new target, as it follows the gain changes
    // of shown bands.
    ASSERT_TRUE(geq()->isFaderHeld());

    // A band out of sight back to flat tells no strip; the next move of a
    // pinned fader finds the free band and frees them all.
    set(gainOf("Mix", 2, 12).c_str(), KVariant(0));
    // The guard counts again at the move and does not trust the hold set earlier; with band 12
    // flat only fourteen bands are in use.
    EXPECT_EQ(flat->faderMoved(flat->fader(), refuse), 0);
    EXPECT_FALSE(refuse);
    EXPECT_FALSE(geq()->isFaderHeld());
    for (unsigned int i = 0; i < 8; ++i) EXPECT_FALSE(geq()->strip(i)->isFaderHeld()) << "strip " << i;

    // Another GEQ with free bands frees the faders too.
    set(gainOf("Mix", 2, 0).c_str(), KVariant(-200));
    // A cut counts like a boost: band 0 at -200 brings the fourteen bands back to fifteen.
    ASSERT_TRUE(geq()->isFaderHeld());
    set(kTargetGEQ, KVariant(4u));
    EXPECT_FALSE(geq()->isFaderHeld());
}

namespace {

// Refuses writes to addresses with "GEQ" in their path and permits others, including an address
// whose path cannot be read.
class RefuseGEQGains : public MMSFUNC::IUserLevelFilter {
public:
    bool isPermitted(const MMSFUNC::MMSAddress& address, unsigned char) override {
        char path[96] = {0};
        if (address.getAddress(path, sizeof path) < 0) return true;
        return strstr(path, "GEQ") == nullptr;
    }
};

}  // namespace

TEST_F(GEQBandStripTest, ARefusedGainWriteIsReported) {
    OrvaneGEQBandInfo info((GEQBandChannel)4, 2, 0);
    ASSERT_NO_FATAL_FAILURE(startWithStrip(&info));
    RefuseGEQGains refuse;
    // The filter is a local object, so the previous one is put back right after the call. The
    // check between them is an EXPECT because an ASSERT would return early and leave the filter
    // installed.
    MMSFUNC::IUserLevelFilter* previous = MMSFUNC::setUserLevelFilter(&refuse);
    EXPECT_LT(band->setGain(600), 0) << "the model core's refusal";
    (void)MMSFUNC::setUserLevelFilter(previous);
    EXPECT_EQ(read(gainOf("Mix", 3, 2).c_str()), 0u);
}

TEST_F(GEQOnFaderTest, AMixThisConsoleLacksFindsNoParametersAndKeepsTheStartBand) {
    ASSERT_NO_FATAL_FAILURE(startPanel());
    set(kTargetGEQ, KVariant(3u));
    set(startBandOf(2).c_str(), KVariant(4u));
    ASSERT_EQ(geq()->startBand(), 4u);
    for (unsigned int target : {7u, 8u}) {
        SCOPED_TRACE(target);
        // The log keeps earlier messages, so the count is taken anew for each target and must rise
        // by exactly one.
        const int before = logCount("[E] OrvaneHUIViewSectionGEQOnFader::getTopBandID() - fail to get top bandID");
        set(kTargetGEQ, KVariant(target));
        EXPECT_EQ(logCount("[E] OrvaneHUIViewSectionGEQOnFader::getTopBandID() - fail to get top bandID"), before + 1);
        EXPECT_EQ(geq()->startBand(), 4u) << "the old start band is kept";
        // The records still follow the target and the kept start band, giving 7:4 and 8:4,
        // although no gain parameter stands behind them.
        EXPECT_EQ(shown(0), std::to_string(target) + ":4");
        EXPECT_EQ(geq()->strip(0)->fader().modelData(0), nullptr) << "no such mix";
        EXPECT_FALSE(lit("PNFD/On1"));
    }
}
