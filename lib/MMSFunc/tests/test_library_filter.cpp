// The library recall filter on product 6: the always-protected parameters
// and what each recall-filter setting adds.
#include "MMSFunc/Isolate.h"
#include "MMSFunc/RecallSafe.h"
#include "MMSFunc/config/mmsf_LibraryFilterImplForKR.h"
#include "library_fixture.h"

using namespace MMSFUNC;
using namespace mmsfunctest;

namespace {

// Each test compares raw filter images: expected() builds them by hand from the always-protected
// table plus the marks the test names, and images() reads them from the filter under test.
// Equality therefore also shows that nothing extra was marked.
class LibraryFilter : public ::testing::Test {
protected:
    LibraryFilter() {
        // A remote device set to 0 adds its Dante input port to the filter. With all sixteen at 1,
        // expected({}) describes the filter exactly.
        for (unsigned int d = 0; d < 16; ++d) c.set(kSetup, "Dante/RemoteDevice/WithRecall", {0, d}, KVariant(1));
    }
    // Filter images built from the always-protected list plus extra marks.
    std::vector<std::vector<unsigned char>> expected(const std::vector<std::pair<unsigned int, MMSAddress>>& extra) {
        // One filter per field; the position in f is the same number that the table rows and the
        // extra marks carry.
        AbstractFilter f[3];
        std::vector<std::vector<unsigned char>> images;
        for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(f[i].initialize(&c.console.collection, i, false), 0);
        for (const auto& a : LibraryFilterImplForKR::m_FilterSettingAlways) {
            // A null path ends the table, so the entries after it are not read.
            if (a.path == nullptr) break;
            MMSAddress at = c.at(a.number, a.path);
            // Widening every level to all indices lets one mark cover the parameter for all
            // channels.
            at.setAnyChAll();
            EXPECT_EQ(f[a.number].set(at), 0) << a.path;
        }
        for (const auto& e : extra) EXPECT_EQ(f[e.first].set(e.second), 0);
        for (unsigned int i = 0; i < 3; ++i) {
            // The bytes are copied out because f, which owns them, ends with this function.
            const unsigned char* p = static_cast<const unsigned char*>(f[i].filter());
            images.emplace_back(p, p + f[i].filterSize());
        }
        return images;
    }
    std::vector<std::vector<unsigned char>> images(const LibraryFilterImplForKR& filter) {
        std::vector<std::vector<unsigned char>> out;
        for (unsigned int i = 0; i < 3; ++i) {
            const unsigned char* p = static_cast<const unsigned char*>(filter.filter(i).filter());
            out.emplace_back(p, p + filter.filter(i).filterSize());
        }
        return out;
    }
    MMSAddress every(unsigned int index, const char* path) {
        MMSAddress at = c.at(index, path);
        at.setAnyChAll();
        return at;
    }

    LibraryConsole c;
};

// The bare image is checked twice, the second time with the InsFX setting on, which must leave it
// unchanged.
TEST_F(LibraryFilter, WithEverySettingOffOnlyTheAlwaysProtectedParametersAreHeld) {
    LibraryFilterImplForKR filter;
    ASSERT_EQ(filter.initialize(c.console.collection, nullptr, nullptr), 0);
    ASSERT_EQ(filter.refresh(nullptr), 0);
    EXPECT_TRUE(filter.isUsed());
    EXPECT_EQ(images(filter), expected({}));
    EXPECT_TRUE(c.held(filter.filter(0), kMixing, "InputChannel/Fader/Level", {15}));
    EXPECT_FALSE(c.held(filter.filter(0), kMixing, "InputChannel/PEQ/On", {0}));
    // Insert effects have no targets on this platform.
    c.set(kSetup, "Library/KR/Filter/InsFX", {}, KVariant(1));
    ASSERT_EQ(filter.refresh(nullptr), 0);
    EXPECT_EQ(images(filter), expected({}));
    // A second initialize on the same object is refused, even with the same arguments.
    EXPECT_EQ(filter.initialize(c.console.collection, nullptr, nullptr), (kerr_t)0x80000000);
}

TEST_F(LibraryFilter, TheNameSettingProtectsEveryLabel) {
    c.set(kSetup, "Library/KR/Filter/Name", {}, KVariant(1));
    LibraryFilterImplForKR filter;
    ASSERT_EQ(filter.initialize(c.console.collection, nullptr, nullptr), 0);
    ASSERT_EQ(filter.refresh(nullptr), 0);
    std::vector<std::pair<unsigned int, MMSAddress>> labels;
    // The seven channel kinds all belong to field 0, so the images of fields 1 and 2 must stay
    // those of the always-protected list.
    for (const char* root : {"InputChannel", "StInChannel", "FxRtnChannel", "Mix", "Matrix", "Stereo", "FxBus"})
        labels.push_back({0, every(kMixing, (std::string(root) + "/Label").c_str())});
    EXPECT_EQ(images(filter), expected(labels));
    // The mark was set on the Label node; the name below it is held as well.
    EXPECT_TRUE(c.held(filter.filter(0), kMixing, "FxBus/Label/Name", {1, 0, 0}));
}

TEST_F(LibraryFilter, ARemoteDeviceWithoutRecallProtectsOnlyItsDanteInput) {
    c.set(kSetup, "Dante/RemoteDevice/WithRecall", {0, 3}, KVariant(0));
    LibraryFilterImplForKR filter;
    ASSERT_EQ(filter.initialize(c.console.collection, nullptr, nullptr), 0);
    ASSERT_EQ(filter.refresh(nullptr), 0);
    MMSAddress port = every(kProcessing, "Dante/InputPort");
    // Level 1 is narrowed to device 3 after every() opened all levels. Level 0 stays open, so {0,
    // 3} is held and {0, 2} is not.
    ASSERT_EQ(port.setCh(1, 3), 0);
    EXPECT_EQ(images(filter), expected({{1, port}}));
    EXPECT_TRUE(c.held(filter.filter(1), kProcessing, "Dante/InputPort/HeadAmp/Gain", {0, 3}));
    EXPECT_FALSE(c.held(filter.filter(1), kProcessing, "Dante/InputPort/HeadAmp/Gain", {0, 2}));
}

TEST_F(LibraryFilter, AFieldBeyondTheThreeIsADebugBreakAndMixing) {
    LibraryFilterImplForKR filter;
    ASSERT_EQ(filter.initialize(c.console.collection, nullptr, nullptr), 0);
    // The two overloads of filter() are called with 3 once each; each falls back to field 0 and
    // adds one debug break, hence before + 2.
    const unsigned int before = c.log.breaks();
    EXPECT_EQ(&filter.filter(3), &filter.filter(0));
    const LibraryFilterImplForKR& constant = filter;
    EXPECT_EQ(&constant.filter(3), &constant.filter(0));
    EXPECT_EQ(c.log.breaks(), before + 2);
}

// RecallSafe and Isolate are both initialized with their library type and must answer from the
// library filter. After uncache the former no longer reports itself as used.
TEST_F(LibraryFilter, TheFrontsOfTypeOneHoldIt) {
    RecallSafe safe;
    ASSERT_EQ(safe.initialize(RecallSafe::RECALL_FILTER_LIBRARY, c.console.collection, nullptr, nullptr), 0);
    EXPECT_TRUE(safe.isUsed());
    EXPECT_TRUE(c.held(safe.filter(0), kMixing, "Mix/BusType", {2}));
    Isolate isolate;
    ASSERT_EQ(isolate.initialize(Isolate::ISOLATE_FILTER_LIBRARY, c.console.collection, nullptr, nullptr), 0);
    EXPECT_TRUE(isolate.isUsedFor(0));
    EXPECT_FALSE(isolate.isUsedFor(2));
    EXPECT_EQ(safe.uncache(), 0);
    EXPECT_FALSE(safe.isUsed());
}

}  // namespace
