// The stereo-link address sets over the project's Mixing descriptor.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <set>
#include <string>

#include "MMS/CollectionWrapper.h"
#include "OrvaneCore/tests/device_control_fixture.h"
#include "OrvaneMMS/OrvaneMMSLinkPluginManager.h"
#include "OrvaneMMS/OrvaneStLinkAddressSet.h"

using namespace ORVANE;

namespace {

// Starts a device control so that the address sets can be resolved against the project's real
// descriptors rather than a made-up tree.
class StLinkSets : public dctest::DeviceControlTest {
protected:
    void SetUp() override {
        dctest::DeviceControlTest::SetUp();
        // The product type has to be in place before start(), since the start-up depends on it.
        OrvaneProductInfo::getInstance()->test_SetProductType(PRODUCT_RV8);
        start();
        ASSERT_NE(m_Dc->linkPluginManager(), nullptr);
        m_Wrapper = m_Dc->linkPluginManager()->getPlugin(0)->getCollWrapper();
        ASSERT_NE(m_Wrapper, nullptr);
    }
    // Borrowed from plugin 0 of the running device control and not released here; it is null until
    // SetUp has run.
    MMS::CollectionWrapper* m_Wrapper = nullptr;
};

// One expected table: its category, the collection it belongs to and how many records it holds.
// Adding or removing a link record means changing the count here too.
struct SetCase {
    MMS_CATEGORY category;
    const char* collection;
    size_t records;
};
// Categories the factory builds for type 6; the test below asks for each of them with that number.
const SetCase kThisPlatform[] = {
    {MMS_CATEGORY_INPUT, "InputChannel", 137}, {MMS_CATEGORY_STIN, "StInChannel", 121},
    {MMS_CATEGORY_FXRTN, "FxRtnChannel", 110}, {MMS_CATEGORY_MIX, "Mix", 85},
    {MMS_CATEGORY_MATRIX, "Matrix", 69},       {MMS_CATEGORY_STEREO, "Stereo", 75},
    {MMS_CATEGORY_CHANNELLINK, "ChannelLink", 26},
};
// Categories built only for the older type: each must give null for 6 and a table for 1.
const SetCase kOlderFamily[] = {
    {MMS_CATEGORY_GROUP, "Group", 66}, {MMS_CATEGORY_STMIX, "StMix", 66}, {MMS_CATEGORY_MONO, "Mono", 5}};

// A plain TEST without a device control: creating a set and reading its table need no store. Only
// initialize() does, and with a null wrapper it has to return the failure code.
TEST(StLinkSetFactory, TablesAndTheCategoriesOfEachFamily) {
    for (const SetCase& c : kThisPlatform) {
        // The caller owns what the factory returns, so the result goes straight into a unique_ptr.
        std::unique_ptr<OrvaneMMSPluginAddressSet> set(OrvaneStLinkAddressSetFactory::createFor(c.category, 6));
        ASSERT_NE(set, nullptr) << c.collection;
        EXPECT_EQ(set->getCategory(), c.category);
        // An unchecked downcast, since the factory returns the base type; it holds only as long as
        // these sets are built as OrvaneStLinkAddressSet.
        auto* st = static_cast<OrvaneStLinkAddressSet*>(set.get());
        EXPECT_EQ(st->records().size(), c.records) << c.collection;
        EXPECT_EQ(st->collectionName(), c.collection);
        EXPECT_EQ(st->initialize(static_cast<MMS::CollectionWrapper*>(nullptr)), (kerr_t)0x80000000);
    }
    for (const SetCase& c : kOlderFamily) {
        EXPECT_EQ(OrvaneStLinkAddressSetFactory::createFor(c.category, 6), nullptr) << c.collection;
        std::unique_ptr<OrvaneMMSPluginAddressSet> set(OrvaneStLinkAddressSetFactory::createFor(c.category, 1));
        ASSERT_NE(set, nullptr) << c.collection;
        EXPECT_EQ(static_cast<OrvaneStLinkAddressSet*>(set.get())->records().size(), c.records) << c.collection;
    }
    // The reverse case: the channel link exists for type 6 and not for type 1, and DCA has no set
    // for type 6.
    EXPECT_EQ(OrvaneStLinkAddressSetFactory::createFor(MMS_CATEGORY_CHANNELLINK, 1), nullptr);
    EXPECT_EQ(OrvaneStLinkAddressSetFactory::createFor(MMS_CATEGORY_DCA, 6), nullptr);
}

TEST_F(StLinkSets, EveryRecordResolvesButTheNodesThisPlatformLacks) {
    std::set<std::string> unresolved;
    for (const SetCase& c : kThisPlatform) {
        std::unique_ptr<OrvaneMMSPluginAddressSet> set(OrvaneStLinkAddressSetFactory::createFor(c.category, 6));
        // Unresolved records do not make initialize() fail; it returns 0 and leaves them marked as
        // not valid, so they have to be collected by hand.
        ASSERT_EQ(set->initialize(m_Wrapper), 0) << c.collection;
        for (const MMS::PLUGIN_ADDR_INFO& r : static_cast<OrvaneStLinkAddressSet*>(set.get())->records())
            if (r.address != nullptr && !r.valid) unresolved.insert(r.address);
    }
    // DCA, groups, stereo mixes, the mono bus and slots are not on this
    // platform; every other record must resolve or its link would be inert.
    std::set<std::string> lacking;
    // Six paths for each of three collections, plus the five single ones below, make 23.
    for (const char* ch : {"InputChannel", "StInChannel", "FxRtnChannel"}) {
        for (const char* p : {"DCAGroup/Assign", "ToStMix", "ToStMix/Level", "ToStMix/On", "ToStMix/Pan",
                              "ToStMix/Pre"})
            lacking.insert(std::string(ch) + "/" + p);
    }
    for (const char* p : {"InputChannel/SubGroup/Assign", "InputChannel/ToMono/On", "InputChannel/ToMono/Level",
                          "InputChannel/Slot/InputPort/GainOffset", "StInChannel/Slot/InputPort/GainOffset"})
        lacking.insert(p);
    // Equality works both ways: a mistyped record shows up as an extra entry, and a path that
    // starts to resolve shows up as a missing one.
    EXPECT_EQ(unresolved, lacking);
}

TEST_F(StLinkSets, SlotsAndMapsOfTheInputAndMatrixSets) {
    std::unique_ptr<OrvaneMMSPluginAddressSet> input(OrvaneStLinkAddressSetFactory::createFor(MMS_CATEGORY_INPUT, 6));
    ASSERT_EQ(input->initialize(m_Wrapper), 0);
    // The address written to out points into the caller's ids array and does not own it, so the
    // next call overwrites the previous address. The limit of 5 must match the size of that array.
    auto fast = [&](const char* path, MMS_FAST_ADDR* out, unsigned int* ids) {
        unsigned int levels = 0;
        ASSERT_GE(m_Wrapper->cnvStrToFastAddr(ids, &levels, 5, path, (unsigned int)strlen(path)), 0) << path;
        *out = MMS_FAST_ADDR{ids, nullptr, levels};
    };
    unsigned int ids[5];
    MMS_FAST_ADDR a;
    fast("InputChannel/Signal/Relation", &a, ids);
    EXPECT_TRUE(input->isEqualAddress(STLINK_ADDR_RELATION, a.ids, a.levels));
    // The same address must not answer to a different slot.
    EXPECT_FALSE(input->isEqualAddress(STLINK_ADDR_GAIN, a.ids, a.levels));
    // The relation is kept per channel, so it never mirrors itself.
    EXPECT_EQ(input->getAddrMap(STLINK_MAP_KEEP).count(a), 1u);
    EXPECT_EQ(input->getAddrMap(STLINK_MAP_COPY).count(a), 0u);
    fast("InputChannel/Fader/Level", &a, ids);
    EXPECT_EQ(input->getAddrMap(STLINK_MAP_COPY).count(a), 1u);
    EXPECT_EQ(input->getAddrMap(STLINK_MAP_KEEP).count(a), 0u);
    // In neither list: mirrored on every write, not copied on pairing.
    fast("InputChannel/Input/Phase", &a, ids);
    EXPECT_EQ(input->getAddrMap(STLINK_MAP_KEEP).count(a), 1u);
    fast("InputChannel/PEQ/Bank/BandL/HPFOn", &a, ids);
    // The two maps are not complements of each other: an address may be missing from both.
    EXPECT_EQ(input->getAddrMap(STLINK_MAP_COPY).count(a), 0u);
    EXPECT_EQ(input->getAddrMap(STLINK_MAP_KEEP).count(a), 0u);
    // An unknown map number gives an empty map, not a failure.
    EXPECT_TRUE(input->getAddrMap(7).empty());
    fast("InputChannel", &a, ids);
    EXPECT_TRUE(input->isEqualAddress(STLINK_ADDR_COLLECTION, a.ids, a.levels));

    // The matrix pan link is a slot on this platform only.
    std::unique_ptr<OrvaneMMSPluginAddressSet> here(OrvaneStLinkAddressSetFactory::createFor(MMS_CATEGORY_MATRIX, 6));
    // Both sets are resolved against the same wrapper, so a difference between them comes from the
    // type number given to the factory and not from the descriptors.
    std::unique_ptr<OrvaneMMSPluginAddressSet> older(OrvaneStLinkAddressSetFactory::createFor(MMS_CATEGORY_MATRIX, 1));
    ASSERT_EQ(here->initialize(m_Wrapper), 0);
    ASSERT_EQ(older->initialize(m_Wrapper), 0);
    EXPECT_NE(here->getAddr(STLINK_ADDR_PANLINK), nullptr);
    EXPECT_EQ(older->getAddr(STLINK_ADDR_PANLINK), nullptr);
    EXPECT_EQ(here->getAddr(STLINK_ADDR_TOMIX), nullptr);
    // The end marker of the slot numbers is out of range and gives null.
    EXPECT_EQ(here->getAddr(STLINK_ADDR_NUM), nullptr);
}

}  // namespace
