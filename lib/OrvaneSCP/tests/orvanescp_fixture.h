// The console's SCP mapping over a store of the installed descriptors (or a
// copy with widened ranges): the five fields the item rows name, behind a
// broker with one facade for the SCP model and one for the console's own
// writes, the SCP model started on a test's rows, and a callback that
// records what the model reports.
#ifndef ORVANESCP_TESTS_ORVANESCP_FIXTURE_H
#define ORVANESCP_TESTS_ORVANESCP_FIXTURE_H

#include <gtest/gtest.h>
#include <string.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneSCP/OrvaneSCPObjects.h"
#include "OrvaneSCP/OrvaneSCPPlugins.h"
#include "SCP/ScpTypes.h"
#include "SCPMMS/scpmms_ScpParameter.h"
#include "orvanescp_store.h"

namespace orvanescptest {

using SCPMMS::ParameterItem;
using SCPMMS::ParameterItemException;

// Bits 5 and 6, that is 0x60; both lie within kAllProducts, which has bits 1 to 6 set.
constexpr uint32_t kRv8Both = (1u << 5) | (1u << 6);
constexpr uint32_t kAllProducts = 0x7E;
// One above the highest level the converters accept, so an axis given this level has no slot and
// its stored index must be 0.
constexpr uint32_t kNoLevel = 5;

inline void setProduct(ORVANE::ProductType type) {
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(type);
    // The converters take their counts from OrvaneChInfo, so it is reset after the product type
    // has changed, not before.
    ORVANE::OrvaneChInfo::test_ResetProductType();
}

// One dirty report, with its fields in the order of the onFoundDirty arguments. The comparison and
// stream operators let a test compare whole lists and print readable differences.
struct Report {
    uint8_t factor;
    uint32_t index, x, y;
    bool operator==(const Report& o) const { return factor == o.factor && index == o.index && x == o.x && y == o.y; }
};
inline std::ostream& operator<<(std::ostream& os, const Report& r) {
    // The cast makes the factor print as a number; a uint8_t would be streamed as a character.
    return os << "(" << (int)r.factor << "," << r.index << "," << r.x << "," << r.y << ")";
}

// Keeps only the onFoundDirty calls, in order of arrival and with duplicates; the other callbacks
// just answer 0. The list grows until the test clears it.
struct Recorder : SCP::IScpParameterCallback {
    int32_t onParameterChanged(uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t onFoundDirty(uint8_t factor, uint32_t index, uint32_t x, uint32_t y) override {
        dirty.push_back({factor, index, x, y});
        return 0;
    }
    int32_t onFoundDirtyWithTarget(uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t onSnapshotChanged(uint8_t, const SCP::ScpString&, uint32_t, const SCP::ScpString&,
                              SSChangeReason) override {
        return 0;
    }
    std::vector<Report> dirty;
};

// An SCP text made in place (the string type is not copyable).
struct ScpText {
    explicit ScpText(const char* text) { (void)s.assignLatin1(text); }
    ScpText(const char* bytes, uint32_t n) { (void)s.assignLatin1(bytes, n); }
    // Lets a temporary ScpText be passed where the model wants a string reference. The temporary
    // ends with the full expression, so the reference must not be kept beyond the call.
    operator const SCP::ScpString&() const { return s; }
    SCP::ScpString s{1100, "test"};
};

inline std::string asString(const SCP::ScpString& s) {
    std::string out;
    for (uint32_t i = 0; i < s.size(); ++i) out.push_back((char)s[i].get());
    return out;
}

inline std::string textOf(const KVariant& v) {
    bool ok = false;
    const char* s = v.toString(&ok);
    // The marker keeps a value that is not text apart from one that holds an empty string.
    return ok && s != nullptr ? std::string(s) : std::string("<not text>");
}

// The SCP model over the store, driven address by address.
class MappingTest : public ::testing::Test {
protected:
    explicit MappingTest(const std::string& dir = RV8_DESCRIPTOR_DIR) : store(dir) {}
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // half-built store.
        ASSERT_TRUE(store.ok);
        setProduct(product());
    }
    // The product type is global state that outlives the fixture, so it is put back for the next
    // test.
    void TearDown() override { setProduct(ORVANE::PRODUCT_RV8); }
    // Override this to run a test on another product. It is called from SetUp and not from the
    // constructor, where the derived override would not yet be reached.
    virtual ORVANE::ProductType product() const { return ORVANE::PRODUCT_RV8; }

    void start(const ParameterItem* rows, uint32_t count, const ParameterItemException* exceptions = nullptr,
               uint32_t exceptionCount = 0) {
        // A failed ASSERT returns from this helper only, and the calling test goes on unless it
        // checks for fatal failures itself.
        ASSERT_EQ(model.start(&store, &factors, nullptr, ORVANE::getExpressionCollection(), rows, count, exceptions,
                              exceptionCount),
                  0);
        ASSERT_EQ(model.initialize(&callback), 0);
    }
    uint32_t indexOf(const char* address) {
        // Preset, so a failed lookup that writes nothing gives an index unlike a real small one.
        // The failure is recorded and the test continues.
        uint32_t index = 0xFFFFFFFFu;
        EXPECT_EQ(model.getIndexFromAddress(index, ScpText(address)), 0) << address;
        return index;
    }
    int32_t set(const char* address, uint32_t x, uint32_t y, const KVariant& value) {
        // The helpers address the model with factor 1, while ConsoleStore::write acts as the
        // console with factor 0.
        return model.setValue(1, indexOf(address), x, y, value);
    }
    int32_t setText(const char* address, uint32_t x, uint32_t y, const char* text) {
        return model.setText(1, indexOf(address), x, y, ScpText(text));
    }
    int32_t get(KVariant& value, const char* address, uint32_t x = 0, uint32_t y = 0) {
        return model.getValue(value, 1, indexOf(address), x, y);
    }
    int32_t getText(std::string& text, const char* address, uint32_t x = 0, uint32_t y = 0) {
        SCP::ScpString s(256, "test");
        const int32_t r = model.getText(s, 1, indexOf(address), x, y);
        // The text is handed over even when the call fails, so check the returned code first.
        text = asString(s);
        return r;
    }
    int32_t attrib(SCP::ScpAddressAttrib& a, const char* address) { return model.getAttrib(a, indexOf(address)); }
    uint32_t pass() {
        uint32_t count = 0;
        EXPECT_EQ(model.checkDirty(count), 0);
        return count;
    }

    ConsoleStore store;
    ORVANE::OrvaneSCPFactorConverter factors;
    Recorder callback;
    // Declared last and so destroyed first, while the store, factor converter and callback it was
    // given pointers to still exist.
    SCPMMS::ScpParameterForMMS model;
};

}  // namespace orvanescptest

#endif
