// The model core collection: routing by model name, collection addresses,
// navigation, relayed node observers, install and uninstall notices.
#include <gtest/gtest.h>

#include "model_fixture.h"

using namespace ModelFramework;
using namespace modeltest;

namespace {
// Returns the address even when the conversion fails, with the status in rc. The array starts as
// zeros, so words the conversion does not write read as 0.
std::vector<unsigned int> number(ModelCoreCollection& c, const char* text, kerr_t* rc) {
    std::vector<unsigned int> a(c.numberAddressSize(), 0);
    *rc = c.stringToNumber(a.data(), a.size(), text, strlen(text));
    return a;
}
}  // namespace

TEST(ModelCoreCollection, RoutesByModelName) {
    ModelConsole console;
    ModelCoreCollection& c = console.collection;
    // Names match by whole segments: "/SetupX" begins with "/Setup" but is no model, and the
    // answer 3 is the number of names, one past the last index.
    EXPECT_EQ(c.indexOfModels("/ConsoleSetup/Common:0/SelectedCH:0"), 1u);
    EXPECT_EQ(c.indexOfModels("/SetupX/Foo:0"), 3u);
    EXPECT_EQ(c.indexOfModels("/"), ModelCoreCollection::RootIndex);

    // Word 0 is filled in for failing texts too: "/Mixing/Nothing:0" is refused by the core, yet
    // still shows model index 2.
    struct Case {
        const char* text;
        kerr_t status;
        unsigned int word0;
    } cases[] = {
        {"/ConsoleSetup/Common:0/SelectedCH:0", 0, 1}, {"/SetupX/Foo:0", (kerr_t)0x8000000d, 3},     {"/Setup", 0, 0},
        {"/", 0, ModelCoreCollection::RootIndex},      {"/Mixing/Nothing:0", (kerr_t)0x8000000d, 2},
    };
    for (const Case& k : cases) {
        kerr_t rc = 1;
        const std::vector<unsigned int> a = number(c, k.text, &rc);
        EXPECT_EQ(rc, k.status) << k.text;
        EXPECT_EQ(a[0], k.word0) << k.text;
        // Word 1 is the core's level count, which is 0 for a bare model name and for the root. The
        // only case with index 1 has two levels and is left out.
        if (rc == 0 && k.word0 != 1) {
            EXPECT_EQ(a[1], 0u) << k.text;
        }
    }
    kerr_t rc = 0;
    const std::vector<unsigned int> selected = number(c, "/ConsoleSetup/Common:0/SelectedCH:0", &rc);
    // A collection address is the model index followed by the core's own address. The core has 5
    // words here, so they lie at 1 to 5, and the rest of the wider array is not compared.
    EXPECT_EQ(std::vector<unsigned int>(selected.begin() + 1, selected.begin() + 6),
              console.address("ConsoleSetup", "Common:0/SelectedCH:0"));

    IModelData* data = nullptr;
    // A model name alone is found but carries no value, hence another status than for an unknown
    // model.
    EXPECT_EQ(c.getModelData(data, "/Setup", 6), (kerr_t)0x80000004);
    EXPECT_EQ(c.getModelData(data, "/SetupX/Foo:0", 13), (kerr_t)0x8000000d);
    const unsigned int root[2] = {ModelCoreCollection::RootIndex, 0};
    EXPECT_EQ(c.getModelData(data, root, 2), (kerr_t)0x80000004);
    // The root gives a different status for writing than for making an object: 0x8000000d here,
    // 0x80000004 above.
    EXPECT_EQ(c.setValue(root, 2, KVariant(1), 0), (kerr_t)0x8000000d);
    ASSERT_EQ(c.getModelData(data, selected.data(), selected.size()), 0);
    EXPECT_STREQ(data->address(), "/ConsoleSetup/Common:0/SelectedCH:0");
    // Success is any status not below zero, so the test does not insist on 0.
    EXPECT_GE(c.setValue(selected.data(), selected.size(), KVariant(3), 0), 0);
    EXPECT_EQ(c.value(selected.data(), selected.size(), false, nullptr, nullptr).toInt32(), 3);
    data->release();

    // A name registered but not installed.
    ASSERT_EQ(c.addModelName("/Spare"), 0);
    // A name can be added only once. Until a core is installed under it, lookups below it answer
    // 0x8000000c rather than "not found".
    EXPECT_EQ(c.addModelName("/Spare"), (kerr_t)0x80000002);
    EXPECT_EQ(c.getModelData(data, "/Spare/X:0", 10), (kerr_t)0x8000000c);
    unsigned int result = 0;
    EXPECT_EQ(c.sizeOfChildNodes("/Spare", 6, &result), 0u);
    EXPECT_EQ(result, 0x8000000cu);

    // The collection root lists the names in registration order.
    EXPECT_EQ(c.sizeOfChildNodes("/", 1, &result), 4u);
    EXPECT_EQ(result, 0u);
    unsigned long size = 0;
    EXPECT_STREQ(c.childNodeName("/", 1, 1, &size, &result), "/ConsoleSetup");
    // The size counts the terminator: "/ConsoleSetup" has 13 characters, so 14.
    EXPECT_EQ(size, 14u);
    // Four names have the indices 0 to 3, so 4 is the first one past the end and answers an empty
    // string with an error.
    EXPECT_STREQ(c.childNodeName("/", 1, 4, &size, &result), "");
    EXPECT_EQ(result, 0x8000000du);
    EXPECT_EQ(c.sizeOfChildNodes("/ConsoleSetup", 13, &result), 2u);  // Common, A
    EXPECT_STREQ(c.childNodeName("/ConsoleSetup", 13, 1, &size, &result), "A");
    EXPECT_EQ(c.childNodeNumberSize("/ConsoleSetup", 13, 1, &result), 4u);
}

TEST(ModelCoreCollection, AddressSizeFollowsTheLargestCore) {
    ModelCoreCollection c;
    // Without a core there is still room for the root address, which is RootIndex and a zero.
    EXPECT_EQ(c.numberAddressSize(), 2u);
    // Destroyed before c, which is declared first; c therefore has to give the core back within
    // the test.
    ModelConsole console;  // its own collection holds a depth-5 core
    EXPECT_EQ(console.core("Mixing").numberAddressSize(), 11u);
    ASSERT_EQ(c.addModelName("/Mixing"), 0);
    ASSERT_EQ(c.installModel(console.core("Mixing"), "/Mixing"), 0);
    // Mixing has depth 5, so its own address takes 1 + 2 * 5 = 11 words, and the model index in
    // front makes 12.
    EXPECT_EQ(c.numberAddressSize(), 12u);
    EXPECT_EQ(c.installModel(console.core("Mixing"), "/Mixing"), (kerr_t)0x80000002);
    EXPECT_EQ(c.installModel(console.core("Setup"), "/Unknown"), (kerr_t)0x80000002);
    ASSERT_EQ(c.uninstallModel(console.core("Mixing")), 0);
    // The width does not shrink when the largest core leaves, so arrays sized earlier still fit.
    EXPECT_EQ(c.numberAddressSize(), 12u);
    EXPECT_EQ(c.uninstallModel(console.core("Mixing")), (kerr_t)0x8000000c);
}

TEST(ModelCoreCollection, NodeObserversAreRelayedOncePerChange) {
    ModelConsole console;
    ModelCoreCollection& c = console.collection;
    NodeRecorder first, second, rootWatcher, collectionRoot;
    kerr_t rc = 0;
    // A text without indices names the node itself, so an observer on it hears of changes at any
    // element below that path.
    const std::vector<unsigned int> node = number(c, "/Mixing/InputChannel/DCAGroup/Assign", &rc);
    ASSERT_EQ(rc, 0);
    ASSERT_EQ(c.registerNodeObserver(first, node.data(), node.size()), 0);
    ASSERT_EQ(c.registerNodeObserver(second, node.data(), node.size()), 0);
    ASSERT_EQ(c.registerNodeObserver(second, node.data(), node.size()), 0);  // no second entry
    const std::vector<unsigned int> mixingRoot = number(c, "/Mixing", &rc);
    // Watches the model's root, which is where the uninstall notice further down arrives.
    ASSERT_EQ(c.registerNodeObserver(rootWatcher, mixingRoot.data(), mixingRoot.size()), 0);
    const unsigned int root[2] = {ModelCoreCollection::RootIndex, 0};
    ASSERT_EQ(c.registerNodeObserver(collectionRoot, root, 2), 0);

    const std::vector<unsigned int> assign = number(c, "/Mixing/InputChannel:7/DCAGroup:0/Assign:3", &rc);
    ASSERT_GE(c.setValue(assign.data(), assign.size(), KVariant(1), 0), 0);
    console.core("Mixing").notify();
    // The observers get the full address of the changed element, with the indices 7, 0 and 3, not
    // the index-free node they registered for.
    const std::vector<unsigned int> told(assign.begin(), assign.begin() + 12);
    EXPECT_EQ(first.addresses, (std::vector<std::vector<unsigned int>>{told}));
    EXPECT_EQ(second.addresses, (std::vector<std::vector<unsigned int>>{told}));
    EXPECT_TRUE(rootWatcher.addresses.empty());  // ancestors are not told

    // Once both are gone the core no longer reaches the collection.
    c.unregisterNodeObserver(first, node.data(), node.size());
    // One call is enough although second registered twice, because the repeat made no second
    // entry.
    c.unregisterNodeObserver(second, node.data(), node.size());
    ASSERT_GE(c.setValue(assign.data(), assign.size(), KVariant(0), 0), 0);
    console.core("Mixing").notify();
    EXPECT_EQ(first.addresses.size() + second.addresses.size(), 2u);

    // Uninstalling tells the model root's observers and drops every key.
    ASSERT_EQ(c.uninstallModel(console.core("Mixing")), 0);
    EXPECT_EQ(rootWatcher.reasons, (std::vector<unsigned int>{0x10}));
    ASSERT_EQ(c.installModel(console.core("Mixing"), "/Mixing"), 0);
    // Writes to the field directly, past the collection and the core. In the collection address
    // the path words start at 2, after the model index and the level count, and the indices 5
    // words later at 7.
    ASSERT_GE(console.field("Mixing").setPrmFast(KVariant(1), "Mixing", assign.data() + 2, assign.data() + 7, assign[1],
                                                 0, 0, 0, 0, 0, nullptr),
              0);
    console.core("Mixing").notify();
    // Still the one uninstall notice: installing the core again does not bring the old
    // registrations back.
    EXPECT_EQ(rootWatcher.reasons.size(), 1u);
    EXPECT_TRUE(collectionRoot.reasons.empty());
    // The registration on the collection root was accepted with 0, but none of the notices above
    // reached it, and removing it answers 0x8000000d.
    EXPECT_EQ(c.unregisterNodeObserver(collectionRoot, root, 2), (kerr_t)0x8000000d);
}
