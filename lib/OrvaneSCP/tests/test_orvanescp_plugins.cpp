// The plug-ins the console hands the SCP model: factor translation, the
// device-event names, the expression collection and the facade wrapper.
#include <gtest/gtest.h>

#include "orvanescp_fixture.h"

namespace orvanescptest {
namespace {

// Pins four separate helpers by value: number pairs for the factor converter, name lookups for the
// event table, pointer comparisons for the expression collection, and a model started over a
// wrapper that has nothing behind it. The cases share no fixture and need no order.
TEST(ScpFactorConverter, SessionsAreTheStoreFactorsFrom224AndEveryOtherSourceIs239) {
    ORVANE::OrvaneSCPFactorConverter f;
    const struct {
        uint8_t store, scp;
    } out[] = {{224, 0}, {238, 14}, {239, 239}, {0, 239}, {223, 239}, {255, 239}};
    // The cast makes a failure print the factor as a number; a uint8_t would be streamed as a
    // character.
    for (const auto& c : out) EXPECT_EQ(f.mms2scp(c.store), c.scp) << (int)c.store;
    // The way back adds 224 within one byte: 14 gives 238, but 239 + 224 = 463 wraps to 207, so
    // 239 does not lead back to the factor it replaced.
    const struct {
        uint8_t scp, store;
    } in[] = {{0, 224}, {14, 238}, {239, 207}, {255, 223}};
    for (const auto& c : in) EXPECT_EQ(f.scp2mms(c.scp), c.store) << (int)c.scp;
}

TEST(ScpEventDataTable, NamesMatchWholeAndIgnoringCase) {
    const ORVANE::SCPEventDataItem* item = ORVANE::OrvaneSCPEventDataTable::getEventDataItem(
        ScpText("mixer:lib/scene/recallinc"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, 0u);
    EXPECT_EQ(item->argumentNum, 0u);
    item = ORVANE::OrvaneSCPEventDataTable::getEventDataItem(ScpText("MIXER:KMDP/Unicast"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, 3u);
    EXPECT_EQ(item->argumentNum, 5u);
    // A name cut short, one with a letter too many and an empty one all find nothing, so a prefix
    // is not enough.
    for (const char* none : {"MIXER:Lib/Scene/Recall", "MIXER:Lib/Scene/RecallIncX", "", "MIXER:KMDP"})
        EXPECT_EQ(ORVANE::OrvaneSCPEventDataTable::getEventDataItem(ScpText(none)), nullptr) << none;
}

TEST(ScpExpressionCollection, HoldsTheFortyFiveKindsOnceWithSharedObjects) {
    Expression::ExpressionCollection* first = ORVANE::getExpressionCollection();
    Expression::ExpressionCollection* second = ORVANE::getExpressionCollection();
    ASSERT_EQ(first, second);
    EXPECT_EQ(second->size(), 45u);
    for (uint32_t kind = 0; kind < 45; ++kind) EXPECT_NE(second->get(kind), nullptr) << kind;
    EXPECT_EQ(second->get(45), nullptr);
    // Kinds 11, 24, 28 and 35 are one object, as are 25 and 29, and 17 and 38, so the 45 kinds
    // have at most 40 objects. Code that frees or alters them kind by kind would reach the same
    // object more than once.
    EXPECT_EQ(second->get(11), second->get(24));
    EXPECT_EQ(second->get(11), second->get(28));
    EXPECT_EQ(second->get(11), second->get(35));
    EXPECT_EQ(second->get(25), second->get(29));
    EXPECT_EQ(second->get(17), second->get(38));
    EXPECT_NE(second->get(11), second->get(17));
    EXPECT_NE(second->get(25), second->get(11));
}

TEST(ScpFacadeCollectionWrapper, WithoutACollectionOffersNoFacadeAndTheModelLoadsNoRow) {
    ORVANE::OrvaneSCPFacadeCollectionWrapper wrapper;
    EXPECT_EQ(wrapper.getFacadeNum(), 0u);
    // Asks well past the count of 0: an index out of range gives null.
    for (uint32_t i = 0; i < 20; ++i) {
        EXPECT_EQ(wrapper.getFacade(i), nullptr);
        EXPECT_EQ(wrapper.getFacadeName(i), nullptr);
    }
    const ParameterItem rows[] = {{"MIXER:Current/InCh/Fader/Level", "InputChannel/Fader/Level", 0, kNoLevel, 0,
                                   kAllProducts, nullptr, &ORVANE::scpobjects::converter_InputChannel, nullptr}};
    ORVANE::OrvaneSCPFactorConverter factors;
    SCPMMS::ScpParameterForMMS model;
    // The start succeeds although its one row is dropped for want of a facade; only the address
    // count shows the loss.
    ASSERT_EQ(model.start(&wrapper, &factors, nullptr, ORVANE::getExpressionCollection(), rows, 1, nullptr, 0), 0);
    EXPECT_EQ(model.getAddressNum(), 0u);
}

}  // namespace
}  // namespace orvanescptest
