// A console of every family field from the installed descriptors on the
// "RV8" (product 6), with the console identity installed and stereo pairs
// that a test sets, and the copy buffer started for each test.
#ifndef ORVANECORE_TESTS_COPY_BUFFER_FIXTURE_H
#define ORVANECORE_TESTS_COPY_BUFFER_FIXTURE_H

#include <gtest/gtest.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "MMSFunc/IConsoleIdentity.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneConsoleIdentity.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneCopyBuffer_p.h"
#include "OrvaneCore/OrvaneDefaultData.h"
#include "OrvaneCore/OrvaneProductInfo.h"

namespace coretest {

// The system's identity with stereo partners the test names.
class PairedIdentity : public MMSFUNC::IConsoleIdentity {
public:
    // Takes the place of the process-wide identity and remembers the one it displaced. Apart from
    // the stereo pairs, questions are passed on to the system's identity.
    PairedIdentity() : m_Base(ORVANE::OrvaneConsoleIdentity::getInstance()) {
        m_Previous = MMSFUNC::setConsoleIdentity(this);
    }
    // Puts back what the constructor found, so nested replacements have to end in the reverse
    // order of their making.
    ~PairedIdentity() override { (void)MMSFUNC::setConsoleIdentity(m_Previous); }

    // Stores both directions, so either channel finds the other: pair(3, 0, 1) makes two entries,
    // one under channel 0 and one under channel 1.
    void pair(int category, int a, int b) {
        const uint32_t x = ORVANE::OrvaneChInfo(category, a, 0).toData();
        const uint32_t y = ORVANE::OrvaneChInfo(category, b, 0).toData();
        m_Pairs[x] = y;
        m_Pairs[y] = x;
    }

    unsigned int getProductType() override { return m_Base.getProductType(); }
    unsigned int getChNum(ChCount kind, bool flag) override { return m_Base.getChNum(kind, flag); }
    unsigned int getPortNum(PortCount kind) override { return m_Base.getPortNum(kind); }
    uint32_t packChInfo(int category, int id) override { return m_Base.packChInfo(category, id); }
    bool unpackChInfo(uint32_t packed, int& category, int& id) override {
        return m_Base.unpackChInfo(packed, category, id);
    }
    bool decodePatchSource(uint32_t value, unsigned int& category, unsigned int& channel) override {
        return m_Base.decodePatchSource(value, category, channel);
    }
    const char* getDescriptorDir() override { return m_Base.getDescriptorDir(); }
    // Answers from the test's pairs alone and ignores the field collection, so link parameters in
    // the console have no effect. For a channel without a pair it returns false and leaves the
    // output untouched.
    bool getStereoPair(MMSFUNC::FieldCollection&, uint32_t channel, uint32_t& pair) override {
        auto it = m_Pairs.find(channel);
        if (it == m_Pairs.end()) return false;
        pair = it->second;
        return true;
    }
    const char* getProductSeriesName() override { return m_Base.getProductSeriesName(); }
    const char* getProductName() override { return m_Base.getProductName(); }
    unsigned int getProductVersion() override { return m_Base.getProductVersion(); }
    bool needConvert(unsigned int stored) override { return m_Base.needConvert(stored); }
    kerr_t initializeField(unsigned int fieldIndex, MMS::IField* field) override {
        return m_Base.initializeField(fieldIndex, field);
    }
    std::string getDataPath(unsigned int id) override { return m_Base.getDataPath(id); }

private:
    MMSFUNC::IConsoleIdentity& m_Base;
    // Not owned, kept just to be installed again.
    MMSFUNC::IConsoleIdentity* m_Previous = nullptr;
    std::map<uint32_t, uint32_t> m_Pairs;
};

// Installs the product and the identity before the fields are built.
struct OnTheRV8 {
    // The product type is set before the two resets, so whatever is worked out afresh after them
    // is worked out for the RV8. The identity follows last.
    OnTheRV8() {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        ORVANE::OrvaneDefaultData::test_ResetMap();
        ORVANE::OrvaneConsoleIdentity::install();
    }
    // Takes the identity out and drops the default map. The product type stays as it was set.
    ~OnTheRV8() {
        ORVANE::OrvaneConsoleIdentity::install(false);
        ORVANE::OrvaneDefaultData::test_ResetMap();
    }
};

// The members prepare the product, the console and the identity. The helpers write and read
// parameters, either one by one or as all the patterns of a copy type.
class CopyBufferTest : public ::testing::Test {
protected:
    using Buffer = ORVANE::OrvaneCopyBuffer;
    using Ch = ORVANE::OrvaneChInfo;

    // The body runs after the members are built, so the buffer starts with product, console and
    // identity in place.
    CopyBufferTest() { EXPECT_EQ(Buffer::initialize(), 0); }
    // The body runs before the members go, so the buffer ends while the console still exists. The
    // two default modes are static and would otherwise carry over into the next test.
    ~CopyBufferTest() override {
        EXPECT_EQ(Buffer::finalize(), 0);
        (void)ORVANE::OrvaneDefaultData::setFxDefaultMode(ORVANE::OrvaneDefaultData::FX_DEFAULT_FOR_CH);
        (void)ORVANE::OrvaneDefaultData::setInsFxDefaultMode(ORVANE::OrvaneDefaultData::FX_DEFAULT_FOR_CH);
    }

    static Ch ch(int category, int id) { return Ch(category, id, 0); }

    // Finds the parameter by field number and path, then sets one index per level from the left.
    // Levels beyond the list are not touched.
    MMSFUNC::MMSAddress at(unsigned int field, const char* path, const std::vector<unsigned int>& indices = {}) {
        MMSFUNC::MMSAddress a(&console.collection, field, nullptr, path);
        EXPECT_TRUE(a.isResolved()) << path;
        for (unsigned int level = 0; level < indices.size(); ++level) EXPECT_GE(a.setCh(level, indices[level]), 0);
        return a;
    }
    // Writes to field 0. A negative result is a failure, zero and above pass.
    void set(const char* path, const std::vector<unsigned int>& indices, const KVariant& value) {
        EXPECT_GE(at(0, path, indices).setValue(value, 0, 1, 0, 0, 0), 0) << path;
    }
    void setText(const char* path, const std::vector<unsigned int>& indices, const char* text) {
        EXPECT_GE(at(0, path, indices).setValueStr(text, 0, 1, 0, 0, 0), 0) << path;
    }
    int get(const char* path, const std::vector<unsigned int>& indices) {
        return at(0, path, indices).getValue().toInt32();
    }
    // Type 2 is text. Any other type, or a null string, gives "(none)", so a comparison fails with
    // a readable value and no null pointer reaches std::string.
    std::string text(const char* path, const std::vector<unsigned int>& indices) {
        const KVariant v = at(0, path, indices).getValue();
        return v.getType() == 2 && v.toString() != nullptr ? v.toString() : "(none)";
    }

    // The macros of a channel as the buffer builds them for module patterns.
    static ORVANE::CopyBufferMacroMap macrosOf(const Ch& c) {
        // Channel category to the node name used in the patterns. For category 3 and id 4, "#TYPE"
        // and "#SEND" become "InputChannel" and "#CH", "#FXID" and "#SNDCH" become "4". A category
        // not listed gets no "#TYPE" and an empty "#SEND".
        static const std::map<int, const char*> nodes = {
            {3, "InputChannel"}, {5, "StInChannel"}, {6, "FxRtnChannel"}, {9, "Mix"},
            {13, "Stereo"},      {14, "Matrix"},     {15, "FxBus"}};
        ORVANE::CopyBufferMacroMap m;
        auto it = nodes.find(c.getCategory());
        if (it != nodes.end()) m["#TYPE"] = it->second;
        m["#CH"] = std::to_string(c.getId());
        m["#FXCAT"] = "FX";
        m["#FXID"] = std::to_string(c.getId());
        m["#SEND"] = it != nodes.end() ? it->second : "";
        m["#SNDCH"] = std::to_string(c.getId());
        return m;
    }
    // Indexes the table directly without a range check, so the type must be a valid row.
    const Buffer::CopyTypeTable& row(unsigned int type) { return Buffer::m_CopyTypeTable_DRAV[type]; }

    // The values under each pattern of the type, read on the channel.
    ORVANE::CopyBufferValueMap module(unsigned int type, const Ch& c) {
        // Expands the row's patterns with the channel's macros and returns the values found, so
        // two channels or two moments can be compared as maps.
        MMSFUNC::LibraryItemContents contents;
        EXPECT_EQ(contents.initialize(console.collection, nullptr, row(type).m_Addresses, row(type).m_AddressNum), 0);
        ORVANE::CopyBufferValueMap map;
        EXPECT_EQ(contents.store(map, macrosOf(c)), 0);
        return map;
    }
    // Writes values that differ from the defaults (and per seed) into every
    // element of the type's patterns on the channel.
    void scramble(unsigned int type, const Ch& c, int seed) {
        MMSFUNC::LibraryItemContents contents;
        ASSERT_EQ(contents.initialize(console.collection, nullptr, row(type).m_Addresses, row(type).m_AddressNum), 0);
        for (unsigned int i = 0; i < row(type).m_AddressNum; ++i) {
            MMSFUNC::MMSAddress a;
            ASSERT_EQ(contents.replaceAddress(a, row(type).m_Addresses[i], macrosOf(c)), 0);
            // A pattern that has no parameter on this kind of channel is passed over.
            if (!a.isResolved()) continue;
            std::vector<KVariant> present;
            // The values now present tell how many elements there are and which of them are text.
            ASSERT_GE(a.getValues(MMSFUNC::MMSAddress::OPE_VALUE, present), 0);
            std::vector<KVariant> values;
            for (unsigned int k = 0; k < present.size(); ++k) {
                if (present[k].getType() == 2) {
                    // Seed 5 and element 2 give "T7", so neighbouring elements differ.
                    const std::string t = "T" + std::to_string(seed + k);
                    KVariant v;
                    // The length includes the closing zero.
                    v.setString(t.c_str(), (unsigned int)t.size() + 1);
                    values.push_back(v);
                    continue;
                }
                const long long lo = a.getMinimum().toInt32(), hi = a.getMaximum().toInt32();
                // Worked out in long long, since a range as wide as int would overflow int. An
                // empty or reversed range counts as 1, which keeps the modulo below from dividing
                // by zero and yields the minimum.
                const long long span = hi > lo ? hi - lo + 1 : 1;
                // Steps through the range and wraps, so the value stays within its limits: for -10
                // to 10 the span is 21, and seed 3 with element 0 gives -10 + 4 = -6.
                values.push_back(KVariant((int)(lo + (seed + 1 + (long long)k) % span)));
            }
            ASSERT_GE(a.setValues(values, 0, 1, 0, 0, 0), 0) << row(type).m_Addresses[i];
        }
    }

    // The order of the members matters. The product comes before the console, whose fields are
    // built for it, and the paired identity comes last, so it is the first to go and hands back
    // the system's identity before that is taken out.
    OnTheRV8 product;
    mmsfunctest::LogCapture log;
    mmsfunctest::Console console{mmsfunctest::Descriptors::Installed, mmsfunctest::Console::familyFieldNames()};
    PairedIdentity identity;
};

}  // namespace coretest

#endif
