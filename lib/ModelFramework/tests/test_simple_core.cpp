// The simple model core over a numbered access, the scoped holder and the
// address adapter.
#include <gtest/gtest.h>

#include <string>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/tests/console_fixture.h"
#include "ModelFramework/ModelDataAdapter.h"
#include "ModelFramework/SimpleModelCore.h"
#include "ModelFramework/TempModelData.h"
#include "model_fixture.h"

using namespace ModelFramework;

namespace {

// 64 numbered parameters "P0".."P63" holding integers.
class Access : public ISimpleModelAccess {
public:
    // Each parameter starts with its own number as value, so P63 holds 63; the test of repeated
    // writes relies on this.
    Access() {
        for (unsigned int n = 0; n < 64; ++n) {
            m_Names.push_back("P" + std::to_string(n));
            m_Values.push_back(KVariant((int)n));
        }
    }
    // The pointer is borrowed, and change() calls through it unchecked, so a callback must be set
    // before change() is used.
    kerr_t setCallback(ISimpleModelAccessCallback* callback) override {
        m_Callback = callback;
        return 0;
    }
    const char* modelName() const override { return "FxModel"; }
    // Finds an exact match by linear search; an unknown text returns 0x80000000 and leaves number
    // as it was.
    kerr_t convertAddress(unsigned int& number, const char* text) const override {
        for (unsigned int n = 0; n < m_Names.size(); ++n)
            if (m_Names[n] == text) {
                number = n;
                return 0;
            }
        return (kerr_t)0x80000000;
    }
    unsigned int addressNum() const override { return 64; }
    // The returned pointer stays valid as long as the object, since m_Names is filled only in the
    // constructor.
    const char* address(unsigned int n) const override { return n < 64 ? m_Names[n].c_str() : nullptr; }
    unsigned int type(unsigned int) const override { return 4; }
    // The comma expression assigns the out parameter and then returns 0 for success.
    kerr_t minimumValue(unsigned int, KVariant& v) const override { return v = KVariant(0), 0; }
    kerr_t maximumValue(unsigned int, KVariant& v) const override { return v = KVariant(100), 0; }
    kerr_t defaultValue(unsigned int, KVariant& v) const override { return v = KVariant(1), 0; }
    // The one attribute query that fails, so that a test can see how the core passes a refusal on.
    kerr_t nominalValue(unsigned int, KVariant&) const override { return (kerr_t)0x80000000; }
    kerr_t scaleValue(unsigned int, unsigned int& s) const override { return s = 10, 0; }
    kerr_t stepValue(unsigned int, KVariant& v) const override { return v = KVariant(2), 0; }
    const char* unitString(unsigned int) const override { return "ms"; }
    kerr_t kind(unsigned int, unsigned int& k) const override { return k = 9, 0; }
    // Counts each call before storing, so a test can tell a skipped write from one that reached
    // the access. n indexes the vector directly and must be below 64.
    kerr_t setValue(unsigned int n, const KVariant& value, unsigned char, bool fromModel) override {
        ++writes;
        EXPECT_TRUE(fromModel);
        m_Values[n] = value;
        return 0;
    }
    kerr_t value(unsigned int n, KVariant& v, unsigned char* tag) const override {
        v = m_Values[n];
        if (tag) *tag = 0;
        return 0;
    }
    // Plays the part of a change made on the access side: it reports the number and leaves the
    // stored value alone.
    void change(unsigned int n) { m_Callback->onSimpleModelDataChanged(n); }

    int writes = 0;

private:
    ISimpleModelAccessCallback* m_Callback = nullptr;
    std::vector<std::string> m_Names;
    std::vector<KVariant> m_Values;
};

}  // namespace

TEST(SimpleModelCore, BeforeInitializeAndAfterFinalize) {
    SimpleModelCore core;
    // A non-null marker that is never dereferenced; it shows that a failed getModelData resets the
    // pointer to null.
    IModelData* data = reinterpret_cast<IModelData*>(1);
    EXPECT_EQ(core.getModelData(data, "P1", 2), (kerr_t)0x80000002);
    EXPECT_EQ(data, nullptr);
    const unsigned int a[1] = {1};
    unsigned int rc = 0;
    // Without an access the core still answers a usable scaling of 1 and reports the failure only
    // through rc.
    EXPECT_EQ(core.scalingValue(a, 1, &rc), 1u);
    EXPECT_EQ(rc, 0x80000002u);
    EXPECT_EQ(core.numberAddressSize(), 1u);
}

TEST(SimpleModelCore, ServesTheAccessNumbers) {
    Access access;
    SimpleModelCore core;
    ASSERT_EQ(core.initialize(access), 0);
    EXPECT_STREQ(core.name(), "FxModel");
    IModelData* data = nullptr;
    // With 64 numbers, 63 is the last valid address and 64 the first one refused, with 0x8000000d.
    const unsigned int past[1] = {64}, last[1] = {63};
    EXPECT_EQ(core.getModelData(data, past, 1), (kerr_t)0x8000000d);
    ASSERT_EQ(core.getModelData(data, last, 1), 0);
    EXPECT_STREQ(data->address(), "P63");
    EXPECT_EQ(data->state(), 3u);
    EXPECT_TRUE(data->isUserLevelPermitted(0));  // no root in the text
    EXPECT_EQ(data->scalingValue(), 10u);
    EXPECT_EQ(data->stepValue().toInt32(), 2);
    unsigned int rc = 0;
    // The access refuses this query with 0x80000000; the caller gets an invalid value and the
    // core's code 0x80000002 in rc.
    EXPECT_FALSE(data->nominalValue(&rc).isValid());
    EXPECT_EQ(rc, 0x80000002u);

    // The same value is not written again.
    EXPECT_EQ(data->setValue(KVariant(63), 0), 0);
    // P63 already holds 63, so the call succeeds without reaching the access; the 7 that follows
    // differs and makes the counter 1.
    EXPECT_EQ(access.writes, 0);
    EXPECT_EQ(data->setValue(KVariant(7), 0), 0);
    EXPECT_EQ(access.writes, 1);

    // Changes come from the access only; node observers are not supported.
    modeltest::Recorder observer;
    modeltest::NodeRecorder nodes;
    data->registerObserver(observer);
    // The capture has to exist before registerNodeObserver, which returns 0 and shows its refusal
    // only as one logged break.
    mmsfunctest::LogCapture log;
    EXPECT_EQ(core.registerNodeObserver(nodes, last, 1), 0);
    EXPECT_EQ(log.breaks(), 1u);
    access.change(63);
    access.change(5);  // no object: nobody
    // The reasons are checked with no notify() in between: the core passes an access change on to
    // the observers within the callback itself.
    EXPECT_EQ(observer.reasons, (std::vector<unsigned int>{1}));
    EXPECT_TRUE(nodes.reasons.empty());

    unsigned long size = 0;
    // Index 0 under P3 answers P3 itself; index 1 is already past the end and gives an empty text
    // with 0x8000000d.
    EXPECT_STREQ(core.childNodeName("P3", 2, 0, &size, &rc), "P3");
    EXPECT_STREQ(core.childNodeName("P3", 2, 1, &size, &rc), "");
    EXPECT_EQ(rc, 0x8000000du);

    // finalize: the observed object survives detached, the other is deleted.
    IModelData* other = nullptr;
    const unsigned int two[1] = {2};
    // This object gets no observer, so finalize() deletes it and the pointer must not be used
    // afterwards.
    ASSERT_EQ(core.getModelData(other, two, 1), 0);
    EXPECT_EQ(core.finalize(), 0);
    EXPECT_EQ(data->state(), 0xFFFFFFFFu);
    // Detaching is reported to the observer as a second reason, 0x10, after the 1 from the change
    // above.
    EXPECT_EQ(observer.reasons, (std::vector<unsigned int>{1, 0x10}));
    // The detached object outlives the core's finalize(), so the test has to take its observer off
    // and release it.
    data->unregisterObserver(observer);
    data->release();
}

// An empty holder can be called like a full one: queries answer neutral defaults such as step 1
// and scaling 1, and the failure shows in the code 0x8000000c.
TEST(TempModelData, EmptyHolderAnswersNoValue) {
    TempModelData empty;
    unsigned int rc = 0;
    EXPECT_EQ(empty.state(), 0xFFFFFFFFu);
    EXPECT_FALSE(empty.value(false, nullptr, &rc).isValid());
    EXPECT_EQ(rc, 0x8000000cu);
    EXPECT_EQ(empty.stepValue(&rc).toInt32(), 1);
    EXPECT_EQ(empty.scalingValue(&rc), 1u);
    EXPECT_TRUE(empty.isUserLevelPermitted(0));
    EXPECT_EQ(empty.address(&rc), nullptr);
    // Filled beforehand so that the check below proves chVector clears the list even when it
    // fails.
    std::vector<unsigned int> indices{1, 2};
    EXPECT_EQ(empty.chVector(indices), (kerr_t)0x8000000c);
    EXPECT_TRUE(indices.empty());
    EXPECT_EQ(empty.setValue(KVariant(1), 0), (kerr_t)0x8000000c);
    EXPECT_EQ(empty.release(), (kerr_t)0x8000000c);
}

TEST(TempModelData, ReleasesWhatItHolds) {
    Access access;
    SimpleModelCore core;
    core.initialize(access);
    const unsigned int one[1] = {1}, two[1] = {2};
    IModelData* first = nullptr;
    IModelData* second = nullptr;
    modeltest::Recorder observer;
    ASSERT_EQ(core.getModelData(first, one, 1), 0);
    {
        // The holder releases the object at the end of the scope, but the observer registered
        // through it keeps the object alive.
        TempModelData held(first);
        held.registerObserver(observer);
    }
    // Still observed: alive and the same object.
    IModelData* again = nullptr;
    ASSERT_EQ(core.getModelData(again, one, 1), 0);
    EXPECT_EQ(again, first);
    // With the observer gone, the release made through the next holder is the one that ends the
    // object.
    first->unregisterObserver(observer);
    {
        TempModelData held(first);
        ASSERT_EQ(core.getModelData(second, two, 1), 0);
        // initialize() releases the held object before taking the new one, so first is a dangling
        // pointer from here on.
        EXPECT_EQ(held.initialize(second), 0);  // first released and gone
        EXPECT_EQ(held.release(), 0);
        // The first release() emptied the holder, so the second finds nothing and the destructor
        // has nothing left to release.
        EXPECT_EQ(held.release(), (kerr_t)0x8000000c);
    }
    core.finalize();
}

TEST(ModelDataAdapter, WithoutAndWithAnAddress) {
    MMSFUNC::ModelDataAdapter adapter;
    unsigned int rc = 0;
    EXPECT_EQ(adapter.state(), 0xFFFFFFFFu);
    EXPECT_EQ(adapter.valueType(&rc), 0x100u);
    EXPECT_EQ(rc, 0x8000000cu);
    KVariant v = adapter.value(false, nullptr, &rc);
    // Without an address the value has type 0, which still converts to the integer 0; only rc
    // tells it from a real 0.
    EXPECT_EQ(v.getType(), 0);
    EXPECT_EQ(v.toInt32(), 0);
    EXPECT_EQ(rc, 0x8000000cu);
    EXPECT_EQ(adapter.setValue(KVariant(1), 0), (kerr_t)0x8000000c);

    modeltest::ModelConsole console;
    MMSFUNC::MMSAddress address(&console.field("ConsoleSetup"), "ConsoleSetup", "A/B");
    // Puts 2 into the first channel slot; the second keeps 0, which is why chVector answers {2, 0}
    // below.
    ASSERT_EQ(address.setCh(0, 2), 0);
    adapter.setMMSAddress(&address);
    EXPECT_EQ(adapter.state(), 3u);
    EXPECT_EQ(adapter.valueType(), 0x02u);
    // Checked with GE because codes of 0 and above count as success, while failures such as
    // 0x8000000c are negative as signed values.
    EXPECT_GE(adapter.setValue(KVariant(9), 0), 0);
    EXPECT_EQ(adapter.value().toInt32(), 9);
    EXPECT_EQ(adapter.maximumValue().toInt32(), 100);
    std::vector<unsigned int> indices;
    EXPECT_EQ(adapter.chVector(indices), 0);
    EXPECT_EQ(indices, (std::vector<unsigned int>{2, 0}));
    EXPECT_STRNE(adapter.address(), "");

    mmsfunctest::RefusingFilter filter;
    mmsfunctest::CountingWarning warning;
    // The setters return the previous hooks. They must be put back before the end of the test,
    // since filter and warning are locals and the installed pointers would outlive them.
    MMSFUNC::IUserLevelFilter* previousFilter = MMSFUNC::setUserLevelFilter(&filter);
    MMSFUNC::IUserLevelWarning* previousWarning = MMSFUNC::setUserLevelWarning(&warning);
    EXPECT_EQ(adapter.setValue(KVariant(3), 0), (kerr_t)0x8000000c);
    // A refused write leaves the stored value untouched: still 9 from the earlier write, not 3.
    EXPECT_EQ(adapter.value().toInt32(), 9);
    MMSFUNC::setUserLevelFilter(previousFilter);
    MMSFUNC::setUserLevelWarning(previousWarning);
}
