// The strip collection the panel builds per product, and the fader position
// converter over the panel I/O fader law.
#include <memory>

#include "OrvaneHUI/OrvaneHUIChStripCollectionFactory.h"
#include "OrvaneHUI/OrvaneHUIFaderPositionLib.h"
#include "UI/PLIO/PLIOFaderLaw.h"
#include "panel_fixture.h"

namespace {

// A kind without layout leaves the roll-out flag as it was given.
bool hasLayout(ORVANE::OrvaneChStripCollection& collection, FaderBank::KindOfFaderBank kind) {
    bool first = true, second = false;
    (void)collection.getChInfo(kind, 0, first);
    (void)collection.getChInfo(kind, 0, second);
    return first == second;
}

}  // namespace

TEST(PanelStripFactory, LayoutsFollowTheProductType) {
    const struct {
        ORVANE::ProductType type;
        const char* kinds;  // '1' for each kind 0 to 7 with a layout
    } rows[] = {{ORVANE::PRODUCT_NONE, "11111110"}, {ORVANE::PRODUCT_RV8S, "11111110"},
                {ORVANE::PRODUCT_RV8, "11111110"},  {ORVANE::PRODUCT_RO3, "11011001"},
                {ORVANE::PRODUCT_ZO5, "11011001"}};
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    const ORVANE::ProductType before = info->productType(ORVANE::PRODUCT_TYPE_CURRENT);
    for (const auto& r : rows) {
        info->test_SetProductType(r.type);
        std::unique_ptr<ORVANE::OrvaneChStripCollection> collection(ORVANE::OrvaneHUIChStripCollectionFactory().create());
        ASSERT_TRUE(collection);
        std::string kinds;
        for (int k = 0; k < 8; ++k) kinds += hasLayout(*collection, (FaderBank::KindOfFaderBank)k) ? '1' : '0';
        EXPECT_EQ(kinds, r.kinds) << "product type " << (int)r.type;
    }
    // The cases after this one find the process's product as this one did.
    info->test_SetProductType(before);
}

TEST(PanelFaderPositionLib, ForwardsToTheFaderLawAndReportsAFallBack) {
    ORVANE::OrvaneHUIFaderPositionLib* lib = ORVANE::OrvaneHUIFaderPositionLib::getInstance();
    ASSERT_EQ(lib, ORVANE::OrvaneHUIFaderPositionLib::getInstance());
    for (int f = 0; f < FAD_FADER_COUNT; ++f) EXPECT_EQ(lib->setFaderADSurveyData(f, FAD_AD_SURVEY_STANDARD), 0);
    EXPECT_EQ(lib->initializeLibrary(nullptr, 0), 1);
    // An implausible survey (points falling) makes that fader use the
    // standard one: the whole library answers false, the others convert.
    const unsigned short falling[4] = {900, 700, 500, 100};
    EXPECT_EQ(lib->setFaderADSurveyData(5, falling), 0);
    EXPECT_EQ(lib->setFaderADSurveyData(40, falling), 0);
    EXPECT_EQ(lib->initializeLibrary(nullptr, 0), 0);
    for (unsigned short value : {0, 423, 823, 1023}) {
        EXPECT_EQ(lib->internalDataToFader(0, 3, value), fad_dt2ad(0, 3, value));
        EXPECT_EQ(lib->faderDataToInternal(0, 3, fad_dt2ad(0, 3, value)), faddis_ad2dt(0, 3, fad_dt2ad(0, 3, value)));
    }
    EXPECT_EQ(lib->internalDataToFader(0, 40, 423), 0);
}
