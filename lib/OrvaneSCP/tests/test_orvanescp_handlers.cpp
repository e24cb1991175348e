// The fixed-value handlers of the exception addresses and the EQ observers.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "orvanescp_fixture.h"

namespace orvanescptest {
namespace {

using namespace ORVANE::scpobjects;

// Starts the SCP model with one ordinary row and a table of exception rows, then checks that the
// exception addresses answer from fixed values chosen by channel index and refuse writes. These
// requests go through the fixture, which starts the model in SetUp and collects reports in its
// callback. The EQ observers are tested without that fixture: they are called directly, look up
// indexes in a small address map and report into a Recorder. What counts there is which index, x
// and y each call reports.
const ParameterItem kHandlerItemRows[] = {
    {"MIXER:Current/StInCh/Fader/Level", "StInChannel/Fader/Level", 0, kNoLevel, 0, kAllProducts, nullptr,
     &converter_StInChannel, nullptr},
};
// The exception rows are numbered after the ordinary ones. With a single ordinary row at index 0,
// the first row here gets index 1, which the first test checks, so adding an ordinary row or
// moving InCh/PanMode changes that number.
const ParameterItemException kHandlerRows[] = {
    {"MIXER:Current/InCh/PanMode", &handler_PanModeInputChannel},
    {"MIXER:Current/StInCh/PanMode", &handler_PanModeBalanceStIn},
    {"MIXER:Current/FxRtnCh/PanMode", &handler_PanModeBalanceFxRtn},
    {"MIXER:Current/St/PanMode", &handler_PanModeBalanceStereo},
    {"MIXER:Current/StInCh/Role", &handler_RoleStereoChannelStIn},
    {"MIXER:Current/FxRtnCh/Role", &handler_RoleStereoChannelFxRtn},
    {"MIXER:Current/St/Role", &handler_RoleStereoChannelStereo},
    {"MIXER:Current/Fx/Role", &handler_RoleMonoChannel},
    {"MIXER:Current/FxRtnCh/Label/Category", &handler_CategoryFxRtnChannel},
};

class Handlers : public MappingTest {
protected:
    // A fatal assertion in the base SetUp returns from that function alone, so the failure has to
    // be asked for here; otherwise start would run on a fixture that is not ready.
    void SetUp() override {
        MappingTest::SetUp();
        if (HasFatalFailure()) return;
        // The 1 is the length of kHandlerItemRows written by hand and must grow with that table;
        // the handler count follows its table by itself.
        start(kHandlerItemRows, 1, kHandlerRows, sizeof kHandlerRows / sizeof kHandlerRows[0]);
    }
};

// The cases sit on both sides of each limit: InCh takes x 15 but not 16, FxRtnCh 3 but not 4,
// StInCh and Fx 1 but not 2. A y of 1 is refused even where x is valid. For the stereo roles an
// even x is the left side and an odd x the right, so FxRtnCh 2 gives StereoL and 3 gives StereoR.
TEST_F(Handlers, FixedValuesFollowTheChannelIndexAlone) {
    EXPECT_EQ(indexOf("MIXER:Current/InCh/PanMode"), 1u);
    const struct {
        const char* address;
        uint32_t x, y;
        int32_t result;
        const char* text;
    } cases[] = {
        {"MIXER:Current/StInCh/PanMode", 1, 0, 0, "Balance"},
        {"MIXER:Current/StInCh/PanMode", 2, 0, SCP::SCP_E_INVALID_ARGUMENT, ""},
        {"MIXER:Current/StInCh/PanMode", 0, 1, SCP::SCP_E_INVALID_ARGUMENT, ""},
        {"MIXER:Current/InCh/PanMode", 15, 0, 0, "Pan"},
        {"MIXER:Current/InCh/PanMode", 16, 0, SCP::SCP_E_INVALID_ARGUMENT, ""},
        {"MIXER:Current/FxRtnCh/Role", 3, 0, 0, "StereoR"},
        {"MIXER:Current/FxRtnCh/Role", 2, 0, 0, "StereoL"},
        {"MIXER:Current/FxRtnCh/Role", 4, 0, SCP::SCP_E_INVALID_ARGUMENT, ""},
        {"MIXER:Current/Fx/Role", 0, 0, 0, "Mono"},
        {"MIXER:Current/Fx/Role", 1, 0, 0, "Mono"},
        {"MIXER:Current/Fx/Role", 2, 0, SCP::SCP_E_INVALID_ARGUMENT, ""},
        {"MIXER:Current/FxRtnCh/Label/Category", 3, 0, 0, "FX RTN"},
        {"MIXER:Current/St/Role", 0, 0, 0, "StereoL"},
    };
    // Text and value are asked for separately and must give the same result code. The string is
    // new in each round, so the empty text expected of a refused case cannot be left over from the
    // case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
        std::string text;
        EXPECT_EQ(getText(text, c.address, c.x, c.y), c.result);
        EXPECT_EQ(text, c.text);
        KVariant v;
        EXPECT_EQ(get(v, c.address, c.x, c.y), c.result);
    }
    KVariant v;
    ASSERT_EQ(get(v, "MIXER:Current/StInCh/PanMode", 1), 0);
    EXPECT_EQ(v.toInt32(), 1);
    // Starting at 99 makes the expected 0 proof that getRatio wrote its result.
    uint32_t ratio = 99;
    EXPECT_EQ(model.getRatio(ratio, 100, 1, indexOf("MIXER:Current/StInCh/PanMode"), 1, 0), 0);
    EXPECT_EQ(ratio, 0u);
    EXPECT_EQ(model.getRatio(ratio, 100, 1, indexOf("MIXER:Current/StInCh/PanMode"), 2, 0),
              SCP::SCP_E_INVALID_ARGUMENT);
    // Channel 0 is valid for this address, so the refusal is about the kind of address: a role has
    // no ratio, while a pan mode has one.
    EXPECT_EQ(model.getRatio(ratio, 100, 1, indexOf("MIXER:Current/Fx/Role"), 0, 0), SCP::SCP_E_UNSUPPORTED_COMMAND);
}

TEST_F(Handlers, EveryWriteIsRefusedAndNothingChanges) {
    (void)pass();
    // Reports from before the writes are dropped here, so the empty list at the end speaks for the
    // refused writes alone.
    callback.dirty.clear();
    // Each row gets a number, a string, a text, a ratio and a step, all at channel 0, so that a
    // bad index cannot be the cause of the refusal. The value is not judged first: "Mono" sent to
    // a pan mode is answered as read-only, not as an invalid argument.
    for (const ParameterItemException& row : kHandlerRows) {
        SCOPED_TRACE(row.address);
        const uint32_t index = indexOf(row.address);
        EXPECT_EQ(model.setValue(1, index, 0, 0, KVariant(1)), SCP::SCP_E_READ_ONLY);
        EXPECT_EQ(model.setValue(1, index, 0, 0, KVariant("Mono", 4)), SCP::SCP_E_READ_ONLY);
        EXPECT_EQ(model.setText(1, index, 0, 0, ScpText("Pan")), SCP::SCP_E_READ_ONLY);
        EXPECT_EQ(model.setRatio(1, index, 0, 0, 5, 10), SCP::SCP_E_READ_ONLY);
        EXPECT_EQ(model.incDec(1, index, 0, 0, 1, 1, 0), SCP::SCP_E_READ_ONLY);
        SCP::ScpAddressAttrib a;
        // Setting attributes has its own answer, unsupported rather than read-only.
        EXPECT_EQ(model.setAttrib(a, index), SCP::SCP_E_UNSUPPORTED_COMMAND);
        ASSERT_EQ(model.getAttrib(a, index), 0);
        EXPECT_EQ(asString(a.address), row.address);
        EXPECT_EQ(a.access, SCP::ScpAddressAttrib::ACCESS_R);
    }
    EXPECT_EQ(pass(), 0u);
    EXPECT_TRUE(callback.dirty.empty());
    SCP::ScpAddressAttrib a;
    ASSERT_EQ(model.getAttrib(a, indexOf("MIXER:Current/FxRtnCh/Role")), 0);
    EXPECT_EQ(a.xnum, 4);
    // StereoL and StereoR, the longest texts of this address, have 7 characters.
    EXPECT_EQ(a.max, 7);
    EXPECT_EQ(a.type, SCP::ScpAddressAttrib::TYPE_BINARY);
    // This handler has no row in the table, so it is called directly; without its second argument
    // it answers with an internal error.
    EXPECT_EQ(handler_BusTypeVari.getAttrib(a, nullptr), SCP::SCP_E_INTERNAL);
}

// A model that knows a fixed set of addresses.
struct KnownAddresses : SCP::ScpParameter {
    // The match is exact, case included, and index is left as it was when the address is unknown.
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override {
        auto it = known.find(asString(address));
        if (it == known.end()) return SCP::SCP_E_UNKNOWN_ADDRESS;
        index = it->second;
        return 0;
    }
    std::map<std::string, uint32_t> known;
};

// The observer's own table supplies the addresses, and each gets the index 100 plus its position,
// so a report can be traced back to its row.
TEST(ScpEqObservers, BankSelectReportsEveryBandOfItsChannel) {
    KnownAddresses mixes;
    const ORVANE::ScpParamItem* table = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(observer_PEQBank.getRelationalTable(&table, count, ORVANE::OrvaneSCPParameterChangeObserver_PEQBank::TRIGGER_MIX), 0);
    ASSERT_EQ(count, 14u);
    for (uint32_t i = 0; i < count; ++i) mixes.known[table[i].address] = 100 + i;
    Recorder callback;
    // A mix out of range is no error for this observer: it returns 0 and reports nothing.
    EXPECT_EQ(observer_PEQBank.onParameterChanged(239, "MIXER:Current/Mix/PEQ/BankSelect", 7, 0, mixes, callback), 0);
    EXPECT_TRUE(callback.dirty.empty());
    // The y of 5 does not narrow the reports; the loop below expects the full set of bands for mix
    // 2.
    EXPECT_EQ(observer_PEQBank.onParameterChanged(239, "MIXER:Current/Mix/PEQ/BankSelect", 2, 5, mixes, callback), 0);
    std::map<uint32_t, std::vector<uint32_t>> bands;
    for (const Report& r : callback.dirty) {
        EXPECT_EQ(r.factor, 239);
        EXPECT_EQ(r.x, 2u);
        bands[r.index].push_back(r.y);
    }
    // Fourteen different indexes also prove that no address occurs twice in the table, since a
    // repeated one would have overwritten its entry in the map.
    ASSERT_EQ(bands.size(), 14u);
    for (uint32_t i = 0; i < 14; ++i) {
        const bool bandItem = std::string(table[i].address).find("PEQ/Band/") != std::string::npos;
        EXPECT_EQ(bands[100 + i].size(), bandItem ? 8u : 1u) << table[i].address;
    }
    // Four addresses are per band and give 8 reports each, the other ten give one: 32 + 10 = 42.
    EXPECT_EQ(callback.dirty.size(), 4u * 8u + 10u);
    callback.dirty.clear();
    // The trigger address is compared with its case, so the same letters in lower case are
    // refused, as is an empty address.
    EXPECT_EQ(observer_PEQBank.onParameterChanged(239, "mixer:current/mix/peq/bankselect", 2, 0, mixes, callback),
              SCP::SCP_E_INTERNAL);
    EXPECT_EQ(observer_PEQBank.onParameterChanged(239, "", 2, 0, mixes, callback), SCP::SCP_E_INTERNAL);
    EXPECT_TRUE(callback.dirty.empty());
    EXPECT_EQ(observer_PEQBank.getRelationalTable(nullptr, count,
                                                  ORVANE::OrvaneSCPParameterChangeObserver_PEQBank::TRIGGER_MIX),
              SCP::SCP_E_INTERNAL);
}

// High shelving belongs to the last band, y 7, and low shelving to the first, y 0. Both report the
// Q address, index 9, for the matrix that changed.
TEST(ScpEqObservers, ShelvingReportsTheTopOrBottomBandQ) {
    KnownAddresses matrices;
    matrices.known["MIXER:Current/Mtrx/PEQ/Band/Q"] = 9;
    Recorder callback;
    EXPECT_EQ(observer_PEQShelvingOn.onParameterChanged(239, "MIXER:Current/Mtrx/PEQ/HighShelving/On", 1, 0, matrices,
                                                        callback),
              0);
    EXPECT_EQ(observer_PEQShelvingOn.onParameterChanged(239, "MIXER:Current/Mtrx/PEQ/LowShelving/On", 1, 0, matrices,
                                                        callback),
              0);
    EXPECT_EQ(callback.dirty, (std::vector<Report>{{239, 9, 1, 7}, {239, 9, 1, 0}}));
    // Unlike the bank observer, this one answers a channel out of range with an error.
    EXPECT_EQ(observer_PEQShelvingOn.onParameterChanged(239, "MIXER:Current/Mtrx/PEQ/HighShelving/On", 2, 0, matrices,
                                                        callback),
              SCP::SCP_E_INTERNAL);
    // The channel is valid here, but the map holds no Q address for the mixes.
    EXPECT_EQ(observer_PEQShelvingOn.onParameterChanged(239, "MIXER:Current/Mix/PEQ/HighShelving/On", 1, 0, matrices,
                                                        callback),
              SCP::SCP_E_INTERNAL);
    EXPECT_EQ(callback.dirty.size(), 2u);
}

}  // namespace
}  // namespace orvanescptest
