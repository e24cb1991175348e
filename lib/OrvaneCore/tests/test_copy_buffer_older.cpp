// The copy buffer on a product of the older family chooses that family's
// copy-type table. The table is chosen once per process: the case stands for
// a program of its own, choosing afresh and leaving the choice to the next.
#include <gtest/gtest.h>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneProductInfo.h"

using ORVANE::OrvaneChInfo;
using ORVANE::OrvaneCopyBuffer;

namespace {

TEST(CopyBufferOlderFamily, TheOlderTableDecidesWhatCanBeCopied) {
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    const auto product = (ORVANE::ProductType)info->productType(ORVANE::PRODUCT_TYPE_CURRENT);
    info->test_SetProductType(ORVANE::PRODUCT_ZO5);
    OrvaneChInfo::test_ResetProductType();
    OrvaneCopyBuffer::test_ResetTable();
    ASSERT_EQ(OrvaneCopyBuffer::initialize(), 0);
    struct Case {
        unsigned int type;
        int category;
        bool copies;
    };
    const Case cases[] = {
        {OrvaneCopyBuffer::COPYTYPE_LEVELER, 5, true},  {OrvaneCopyBuffer::COPYTYPE_LEVELER, 3, false},
        {OrvaneCopyBuffer::COPYTYPE_DUCKER, 5, true},   {OrvaneCopyBuffer::COPYTYPE_DCA_ASSIGN, 3, true},
        {OrvaneCopyBuffer::COPYTYPE_DCA_ASSIGN, 5, false}, {OrvaneCopyBuffer::COPYTYPE_GATE, 5, false},
        {OrvaneCopyBuffer::COPYTYPE_DELAY, 14, true},   {OrvaneCopyBuffer::COPYTYPE_DELAY, 3, false},
        {OrvaneCopyBuffer::COPYTYPE_FX, 6, true},       {OrvaneCopyBuffer::COPYTYPE_FX, 15, false},
        {OrvaneCopyBuffer::COPYTYPE_CH, 12, true},      {OrvaneCopyBuffer::COPYTYPE_CH, 11, false},
    };
    for (const Case& c : cases) {
        const OrvaneChInfo ch(c.category, 0, 0);
        ASSERT_EQ(ch.getCategory(), c.category) << "no such channel on this product";
        EXPECT_EQ(OrvaneCopyBuffer::canCopyCh((OrvaneCopyBuffer::CopyType)c.type, ch), c.copies)
            << c.type << " from " << c.category;
    }
    // The choice stays with the process, whatever the product type says later.
    ASSERT_EQ(OrvaneCopyBuffer::finalize(), 0);
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    OrvaneChInfo::test_ResetProductType();
    ASSERT_EQ(OrvaneCopyBuffer::initialize(), 0);
    EXPECT_TRUE(OrvaneCopyBuffer::canCopyCh(OrvaneCopyBuffer::COPYTYPE_LEVELER, OrvaneChInfo(5, 0, 0)));
    ASSERT_EQ(OrvaneCopyBuffer::finalize(), 0);
    OrvaneCopyBuffer::test_ResetTable();
    info->test_SetProductType(product);
    OrvaneChInfo::test_ResetProductType();
}

}  // namespace
