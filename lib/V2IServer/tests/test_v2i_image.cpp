// The statistics image: its layout byte for byte, a round trip, and the
// checks an image must pass before any value changes.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "v2i_fixture.h"

using namespace v2itest;

namespace {

void putImageU32(std::vector<uint8_t>& image, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) image[at + i] = (uint8_t)(v >> (8 * i));
}

uint32_t imageU32(const std::vector<uint8_t>& image, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= (uint32_t)image[at + i] << (8 * i);
    return v;
}

// Every exported element with a value of its own, as a restored store would hold.
struct ExportedElement {
    uint32_t index, i1, i2, value;
    size_t dataOffset;
};

const std::vector<ExportedElement>& exportedSample() {
    static const std::vector<ExportedElement> sample = [] {
        std::vector<ExportedElement> s = {{121, 0, 0, 11, 0},        {123, 0, 0, 3600, 4},  {122, 0, 0, 99999, 8},
                                          {124, 0, 0, 7200, 12},     {126, 0, 0, 1, 16},    {126, 0, 3, 4, 28},
                                          {128, 0, 0, 5, 32},        {128, 0, 7, 6, 60},    {148, 0, 0, 7, 64},
                                          {148, 8, 0, 8, 96},        {149, 4, 0, 9, 116},   {150, 0, 0, 123456, 136},
                                          {151, 0, 0, 10, 140},      {151, 42, 0, 0xFFFFFFF0u, 308},
                                          {152, 0, 0, 86400, 312},   {153, 0, 0, 300, 316}, {154, 0, 0, 12, 320},
                                          {154, 0, 8, 13, 352}};
        return s;
    }();
    return sample;
}

void loadSample(V2I::V2iParameterInfo& store) {
    for (const ExportedElement& e : exportedSample())
        ASSERT_EQ(0, store.setV2iParameter(255, e.index, e.i1, e.i2, KVariant(e.value))) << e.index;
}

std::vector<uint8_t> goldenImage() {
    std::vector<uint8_t> image(408, 0);
    memcpy(image.data(), "RV8", 3);
    memcpy(image.data() + 16, "1.0.0", 5);
    putImageU32(image, 28, 408);
    memcpy(image.data() + 32, "1.0.0", 5);
    putImageU32(image, 44, 356);
    for (const ExportedElement& e : exportedSample()) putImageU32(image, 48 + e.dataOffset, e.value);
    uint32_t sum = 0;
    for (size_t i = 32; i < 404; ++i) sum += image[i];
    putImageU32(image, 404, sum);
    return image;
}

std::vector<uint8_t> exportedImage() {
    auto store = makeStore();
    loadSample(*store);
    std::vector<uint8_t> image(408, 0xCC);
    EXPECT_EQ(0, store->exportStatisticsData(image.data(), 408));
    return image;
}

}  // namespace

TEST(V2iStatisticsImage, ExportsTheImageByteForByte) {
    auto store = makeStore();
    EXPECT_EQ(408u, store->getExportDataSize());
    EXPECT_EQ(goldenImage(), exportedImage());
}

TEST(V2iStatisticsImage, ExportNeedsTheWholeImage) {
    auto store = makeStore();
    std::vector<uint8_t> image(408);
    EXPECT_EQ(kFail, store->exportStatisticsData(image.data(), 407));
    EXPECT_EQ(kFail, store->exportStatisticsData(image.data(), 31));
    EXPECT_EQ(kFail, store->exportStatisticsData(nullptr, 408));
}

TEST(V2iStatisticsImage, ARoundTripRestoresEveryExportedValue) {
    const std::vector<uint8_t> image = exportedImage();
    auto store = makeStore();
    ASSERT_EQ(0, store->importStatisticsData(image.data(), (uint32_t)image.size()));
    EXPECT_EQ((uint32_t)V2I::V2iParameterInfo::STATUS_STOPPED, store->getStatus());
    for (const ExportedElement& e : exportedSample())
        EXPECT_EQ((int32_t)e.value, readInt(*store, 255, e.index, e.i1, e.i2)) << e.index;
    EXPECT_EQ(0, readInt(*store, 255, 148, 4, 0));
    EXPECT_FALSE(store->getParameterDataBlock(255, 121)->isChanged(0, 0));
}

TEST(V2iStatisticsImage, AnyChangedByteOfTheSectionIsRefused) {
    const std::vector<uint8_t> good = goldenImage();
    auto store = makeStore();
    ASSERT_EQ(0, store->setV2iParameter(255, 121, 0, 0, KVariant(42u)));
    for (size_t at = 32; at < 408; ++at) {
        std::vector<uint8_t> image = good;
        image[at] = (uint8_t)(image[at] + 1);
        EXPECT_EQ(kFail, store->importStatisticsData(image.data(), 408)) << at;
        EXPECT_EQ(42, readInt(*store, 255, 121)) << at;
    }
}

TEST(V2iStatisticsImage, RefusedImagesChangeNoValue) {
    const std::vector<uint8_t> good = goldenImage();
    struct Case {
        const char* name;
        size_t at;
        uint8_t value;
        uint32_t length;
    } cases[] = {
        {"section version", 32, '2', 408}, {"checksum", 404, 0x00, 408},    {"product", 0, 'X', 408},
        {"image version", 20, '9', 408},   {"one byte short", 0, 'R', 407}, {"thirty bytes", 0, 'R', 30},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> image = good;
        image[c.at] = c.value;
        auto store = makeStore();
        ASSERT_EQ(0, store->setV2iParameter(255, 121, 0, 0, KVariant(42u)));
        EXPECT_EQ(kFail, store->importStatisticsData(image.data(), c.length)) << c.name;
        EXPECT_EQ(42, readInt(*store, 255, 121)) << c.name;
        EXPECT_EQ(0, readInt(*store, 255, 151, 42, 0)) << c.name;
        EXPECT_EQ((uint32_t)V2I::V2iParameterInfo::STATUS_STOPPED, store->getStatus()) << c.name;
    }
}

TEST(V2iStatisticsImage, AcceptsWhatOnlyThePaddingOrTotalSizeChanges) {
    const std::vector<uint8_t> good = goldenImage();
    struct Case {
        const char* name;
        std::vector<std::pair<size_t, uint8_t>> changes;
    } cases[] = {
        {"total size", {{28, 0x77}, {31, 0x01}}},
        {"version followed by junk", {{21, 'x'}, {27, 'y'}}},
        {"product followed by junk", {{4, 'z'}, {15, '!'}}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> image = good;
        for (const auto& ch : c.changes) image[ch.first] = ch.second;
        auto store = makeStore();
        EXPECT_EQ(0, store->importStatisticsData(image.data(), 408)) << c.name;
        EXPECT_EQ(3600, readInt(*store, 255, 123)) << c.name;
    }
    // The section's own version may carry junk after its five bytes too; its
    // checksum covers it.
    std::vector<uint8_t> image = good;
    image[40] = 'q';
    putImageU32(image, 404, imageU32(image, 404) + 'q');
    auto store = makeStore();
    EXPECT_EQ(0, store->importStatisticsData(image.data(), 408));
}

TEST(V2iStatisticsImage, ImportWhileCollectingIsRefusedAndCollectionGoesOn) {
    const std::vector<uint8_t> image = goldenImage();
    auto store = makeStore();
    ASSERT_EQ(0, store->startStatistics());
    EXPECT_EQ(kFail, store->importStatisticsData(image.data(), 408));
    EXPECT_TRUE(store->isStatisticsCollecting());
    EXPECT_EQ(0, readInt(*store, 255, 123));
}

TEST(V2iStatisticsImage, ADataSizeNearTheTopOfTheRangeIsRefusedWithoutReadingPastTheImage) {
    for (uint32_t size : {0xFFFFFFFFu, 0xFFFFFFF0u, 0xFFFFFFEDu, 357u, 355u, 0u}) {
        std::vector<uint8_t> image = goldenImage();
        putImageU32(image, 44, size);
        auto store = makeStore();
        EXPECT_EQ(kFail, store->importStatisticsData(image.data(), 408)) << size;
        EXPECT_EQ(0, readInt(*store, 255, 123)) << size;
    }
    // A shorter section whose checksum matches is still not a whole image.
    std::vector<uint8_t> image = goldenImage();
    putImageU32(image, 44, 8);
    uint32_t sum = 0;
    for (size_t i = 32; i < 32 + 16 + 8; ++i) sum += image[i];
    putImageU32(image, 32 + 16 + 8, sum);
    auto store = makeStore();
    EXPECT_EQ(kFail, store->importStatisticsData(image.data(), 408));
    EXPECT_EQ(0, readInt(*store, 255, 121));
}

TEST(V2iStatisticsImage, ConversionHelpersCheckTheirBuffers) {
    uint8_t b[4] = {};
    EXPECT_EQ(0, V2I::convertToBinary(b, 4, 0x01020304u));
    EXPECT_EQ(4, b[0]);
    EXPECT_EQ(0x01020304u, V2I::convertToUInt32(b, 4));
    EXPECT_EQ(kFail, V2I::convertToBinary(b, 3, 1));
    EXPECT_EQ(0u, V2I::convertToUInt32(b, 3));
    EXPECT_EQ(0u, V2I::convertToUInt32(nullptr, 4));
    V2I::EExportVersion v = V2I::EXPORT_VERSION_1_0_0;
    EXPECT_EQ(kFail, V2I::convertToEnumExportVersion(v, (const uint8_t*)"1.0.1", 5));
    EXPECT_EQ(V2I::EXPORT_VERSION_NONE, v);
    EXPECT_EQ(0, V2I::convertToEnumExportVersion(v, (const uint8_t*)"1.0.0-rc", 8));
    EXPECT_EQ(V2I::EXPORT_VERSION_1_0_0, v);
    EXPECT_EQ(10u, V2I::calculateCheckSum(b, 0, 4));
    EXPECT_EQ(0u, V2I::calculateCheckSum(b, 3, 3));
}
