// The address tree of a root, model cores over roots with their text
// addresses and change reports, and the named collection of cores.
#include <string.h>

#include <functional>
#include <string>

#include "MMSFunc/MMSAddressTree.h"
#include "MMSFunc/ModelCore.h"
#include "console_fixture.h"

using MMSFUNC::MMSAddress;
using MMSFUNC::MMSAddressTree;
using MMSFUNC::MMSAddressTreeItem;
using MMSFUNC::ModelCore;
using MMSFUNC::ModelCoreCollection;
using mmsfunctest::Console;
using mmsfunctest::ANY;

namespace {

// Root names are compared by pointer, not by text, so the cores and the tests have to share these
// very arrays.
const char kMixingRoot[] = "Mixing";
const char kSetupRoot[] = "Setup";
const char kStaticRoot[] = "StaticSetup";

// An address that cannot give its text yields "?", which makes a comparison fail with a readable
// value.
std::string pathOf(const MMSAddress& address) {
    char text[128] = {};
    if (address.getAddress(text, sizeof text) != 0) return "?";
    return text;
}

// One entry per level; a level left open shows as ANY.
std::vector<unsigned int> indicesOf(const MMSAddress& address) {
    std::vector<unsigned int> out;
    for (unsigned int level = 0; level < address.levelNum(); ++level) out.push_back(address.getCh(level));
    return out;
}

// Records every call; an optional action runs inside the call.
class Observer : public MMSFUNC::IModelObserver {
public:
    // A call is recorded as name, path and indices, such as "fader
    // InputChannel/Fader/Level:2:0:0", with * for an open index. The optional log is shared
    // between observers to show the order among them.
    explicit Observer(const char* name, std::vector<std::string>* log = nullptr) : m_Name(name), m_Log(log) {}
    void onModelChanged(const MMSAddress& address, bool changed) override {
        EXPECT_TRUE(changed);
        std::string line = m_Name + " " + pathOf(address);
        for (unsigned int index : indicesOf(address)) line += index == ANY ? ":*" : ":" + std::to_string(index);
        calls.push_back(line);
        if (m_Log != nullptr) m_Log->push_back(line);
        // The action runs after the call is recorded, so the log keeps its order whatever the
        // action does to the registrations.
        if (action) action();
    }
    std::vector<std::string> calls;
    std::function<void()> action;

private:
    std::string m_Name;
    std::vector<std::string>* m_Log;
};

// Two tasks take part: changes are written as kWriter and looked for as kSubscriber.
class ModelCoreTest : public ::testing::Test {
protected:
    MMS::IField* mixing() { return m_Console.field("Mixing"); }
    // Writes by the other task, which marks the observing task's changes.
    void write(const char* path, unsigned int ch0, int value) {
        MMSAddress address(mixing(), kMixingRoot, path);
        // A path that does not exist leaves the address without levels, so a misspelt path stops
        // here.
        ASSERT_GT(address.levelNum(), 0u) << path;
        address.setCh(0, ch0);
        ASSERT_EQ(address.setValue(KVariant(value), 0, 0, 0, 0, Console::kWriter), 0) << path;
    }

    // Cores over Mixing and StaticSetup that clear the change marks they report.
    void initCores(ModelCore& mixingCore, ModelCore& staticCore) {
        // An ASSERT here leaves only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(mixingCore.initialize("Mixing", &m_Console.collection, mmsfunctest::kMixing, kMixingRoot, true), 0);
        ASSERT_EQ(
            staticCore.initialize("StaticSetup", &m_Console.collection, mmsfunctest::kStaticSetup, kStaticRoot, true),
            0);
    }

    // Declared before the console, so it is in place before the console is built and goes after
    // it.
    mmsfunctest::LogCapture m_Log;
    Console m_Console;
};

// --------------------------------------------------------------- address tree

TEST_F(ModelCoreTest, TreeMirrorsTheRootAtTheFieldsChildPositions) {
    // The positions in the tree serve as fast addresses: Lone is {0}, Group is {1}, and Group/B is
    // {1, 1}.
    MMSAddressTree tree;
    ASSERT_EQ(tree.initialize(m_Console.field("Setup"), kSetupRoot), 0);
    const MMSAddressTreeItem& top = tree.tree();
    ASSERT_EQ(top.childNum(), 2u);
    EXPECT_EQ(top.addressCache().field(), nullptr);  // the root item names no node
    // Parameters are numbered before collections.
    const MMSAddressTreeItem* lone = top.child(0);
    const MMSAddressTreeItem* group = top.child(1);
    ASSERT_NE(lone, nullptr);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(pathOf(lone->addressCache()), "Lone");
    EXPECT_EQ(lone->childNum(), 0u);
    ASSERT_EQ(group->childNum(), 2u);
    EXPECT_EQ(pathOf(group->child(0)->addressCache()), "Group/A");
    EXPECT_EQ(pathOf(group->child(1)->addressCache()), "Group/B");
    // The address kept in a node is open at each level; the indices of a change come in with the
    // notification.
    EXPECT_EQ(indicesOf(group->child(1)->addressCache()), (std::vector<unsigned int>{ANY, ANY}));
    // Both sides are char pointers, so this compares the pointers, not the text.
    EXPECT_EQ(group->child(1)->addressCache().root(), kSetupRoot);
    EXPECT_EQ(top.child(2), nullptr);

    const unsigned int b[2] = {1, 1};
    const unsigned int past[2] = {1, 2};
    EXPECT_EQ(tree.find(b, 2), group->child(1));
    // The length decides how deep the search goes: the same array with length 1 ends at Group.
    EXPECT_EQ(tree.find(b, 1), group);
    EXPECT_EQ(tree.find(past, 2), nullptr);  // position equal to the child count
    EXPECT_EQ(tree.find(b, 0), nullptr);
    EXPECT_EQ(tree.find(nullptr, 2), nullptr);
    EXPECT_EQ(tree.clear(), 0);
    EXPECT_EQ(tree.tree().childNum(), 0u);

    MMSAddressTreeItem item;
    // An item can also be built for a node named by path. The length counts the terminating null:
    // 6 for "Group", 8 for "Nothing".
    EXPECT_EQ(item.initialize(m_Console.field("Setup"), kSetupRoot, "Group", 6), 0);
    EXPECT_EQ(item.childNum(), 2u);
    EXPECT_EQ(pathOf(item.addressCache()), "Group");
    EXPECT_EQ(item.initialize(m_Console.field("Setup"), kSetupRoot, "Nothing", 8), (kerr_t)0x80000000);
}

// An observer may sit on several nodes, but only once on each.
TEST_F(ModelCoreTest, TreeRegistrationRules) {
    MMSAddressTree tree;
    ASSERT_EQ(tree.initialize(m_Console.field("Setup"), kSetupRoot), 0);
    Observer one("one");
    const MMSAddress a(m_Console.field("Setup"), kSetupRoot, "Group/A");
    const MMSAddress b(m_Console.field("Setup"), kSetupRoot, "Group/B");
    EXPECT_EQ(tree.registerObserver(&one, a), 0);
    EXPECT_EQ(tree.registerObserver(&one, a), (kerr_t)0x80000000);
    EXPECT_EQ(tree.registerObserver(&one, b), 0);
    EXPECT_EQ(tree.registerObserver(nullptr, b), (kerr_t)0x80000000);
    EXPECT_EQ(tree.registerObserver(&one, MMSAddress()), (kerr_t)0x80000000);
    // Group has two children, so position 5 leads to no node and there is nothing to register on.
    const unsigned int beyond[2] = {1, 5};
    EXPECT_EQ(tree.registerObserver(&one, MMSAddress(m_Console.field("Setup"), kSetupRoot, beyond, 2)),
              (kerr_t)0x80000000);
    EXPECT_EQ(tree.unregisterObserver(&one, a), 0);
    // The first call removed the registration, so a repeat finds nothing and fails.
    EXPECT_EQ(tree.unregisterObserver(&one, a), (kerr_t)0x80000000);

    // Notifying one node with the indices of the change.
    const unsigned int fastB[2] = {1, 1};
    const unsigned int zero[2] = {0, 0};
    EXPECT_EQ(tree.notify(fastB, zero, 2), 0);
    EXPECT_EQ(one.calls, (std::vector<std::string>{"one Group/B:0:0"}));
    EXPECT_EQ(tree.notify(nullptr, zero, 2), (kerr_t)0x80000000);
    // An index beyond the level's range calls nobody.
    const unsigned int outOfRange[2] = {1, 0};
    EXPECT_EQ(tree.notify(fastB, outOfRange, 2), (kerr_t)0x80000000);
    // The count is still that of the valid notification above.
    EXPECT_EQ(one.calls.size(), 1u);
}

// Observers may register and unregister from inside a call, and the running notification must
// neither skip nor repeat anyone.
TEST_F(ModelCoreTest, ObserversChangedDuringANotification) {
    MMSAddressTree tree;
    ASSERT_EQ(tree.initialize(m_Console.field("Setup"), kSetupRoot), 0);
    const MMSAddress lone(m_Console.field("Setup"), kSetupRoot, "Lone");
    std::vector<std::string> order;
    // All four write to one shared log, because their separate lists could not show who came
    // first.
    Observer first("first", &order), second("second", &order), third("third", &order), late("late", &order);
    ASSERT_EQ(tree.registerObserver(&first, lone), 0);
    ASSERT_EQ(tree.registerObserver(&second, lone), 0);
    ASSERT_EQ(tree.registerObserver(&third, lone), 0);
    // The first adds one at the end and removes the third before its turn.
    first.action = [&] {
        EXPECT_EQ(tree.registerObserver(&late, lone), 0);
        EXPECT_EQ(tree.unregisterObserver(&third, lone), 0);
        first.action = nullptr;
    };
    // The second removes itself and the first during its own call.
    second.action = [&] {
        // Two entries at or before the current position disappear here, so a plain running index
        // would step past the ones that follow.
        EXPECT_EQ(tree.unregisterObserver(&second, lone), 0);
        EXPECT_EQ(tree.unregisterObserver(&first, lone), 0);
    };
    const unsigned int fast[1] = {0};
    const unsigned int zero[1] = {0};
    ASSERT_EQ(tree.notify(fast, zero, 1), 0);
    // After the first call the list is first, second, late; after the second it is late alone. It
    // still gets its turn in the same round, and third is never called.
    EXPECT_EQ(order, (std::vector<std::string>{"first Lone:0", "second Lone:0", "late Lone:0"}));
    // Only the late one is left.
    order.clear();
    ASSERT_EQ(tree.notify(fast, zero, 1), 0);
    EXPECT_EQ(order, (std::vector<std::string>{"late Lone:0"}));
}

// ----------------------------------------------------------------- model core

TEST_F(ModelCoreTest, NotifyReportsEachChangedParameterOnce) {
    // Changes are kept as marks for each task. notify() looks for those of the given task, reports
    // them to the observers of the parameter, and here clears them.
    ModelCore core;
    ASSERT_EQ(core.initialize("Mixing", &m_Console.collection, mmsfunctest::kMixing, kMixingRoot, true), 0);
    EXPECT_STREQ(core.name(), "Mixing");
    Observer fader("fader"), source("source"), master("master"), name("name");
    MMSAddress address;
    ASSERT_EQ(core.getModelAddress(address, "InputChannel/Fader/Level"), 0);
    ASSERT_EQ(core.registerObserver(&fader, address), 0);
    ASSERT_EQ(core.getModelAddress(address, "InputChannel/Patch/Source"), 0);
    ASSERT_EQ(core.registerObserver(&source, address), 0);
    // A leading slash makes no difference: the same parameter is later looked up without it.
    ASSERT_EQ(core.getModelAddress(address, "/Master/Level"), 0);
    ASSERT_EQ(core.registerObserver(&master, address), 0);
    ASSERT_EQ(core.getModelAddress(address, "InputChannel/Label/Name"), 0);
    ASSERT_EQ(core.registerObserver(&name, address), 0);

    // Nothing changed yet.
    EXPECT_EQ(core.notify(Console::kSubscriber), 0);
    EXPECT_TRUE(fader.calls.empty() && source.calls.empty() && master.calls.empty());

    write("InputChannel/Fader/Level", 2, -100);
    write("InputChannel/Patch/Source", 5, 17);
    write("Master/Level", 0, 300);
    // The observing task's own write marks nothing for it.
    MMSAddress own(mixing(), kMixingRoot, "InputChannel/Label/Name");
    // The write is made as kSubscriber, the task that notify() asks for, so the observer on the
    // name must stay silent.
    ASSERT_EQ(own.setValueStr("Kick", 0, 0, 0, 0, Console::kSubscriber), 0);

    EXPECT_EQ(core.notify(Console::kSubscriber), 0);
    // The reported indices are those of the change itself, although the address registered was
    // open.
    EXPECT_EQ(master.calls, (std::vector<std::string>{"master Master/Level:0:0"}));
    EXPECT_EQ(fader.calls, (std::vector<std::string>{"fader InputChannel/Fader/Level:2:0:0"}));
    EXPECT_EQ(source.calls, (std::vector<std::string>{"source InputChannel/Patch/Source:5:0:0"}));
    EXPECT_TRUE(name.calls.empty());

    // The reported marks were cleared: a second notify finds nothing.
    EXPECT_EQ(core.notify(Console::kSubscriber), 0);
    // Three is one call for each of the three observers, all from the notify before.
    EXPECT_EQ(fader.calls.size() + source.calls.size() + master.calls.size(), 3u);
    // Writing the value a parameter has changes nothing.
    write("InputChannel/Fader/Level", 2, -100);
    EXPECT_EQ(core.notify(Console::kSubscriber), 0);
    EXPECT_EQ(fader.calls.size(), 1u);

    // Registration needs the core's own field and root-name pointer.
    const std::string sameText = kMixingRoot;
    MMSAddress copy(mixing(), sameText.c_str(), "Master/Level");
    Observer other("other");
    EXPECT_EQ(core.registerObserver(&other, copy), (kerr_t)0x80000000);
    EXPECT_EQ(core.unregisterObserver(&master, copy), (kerr_t)0x80000000);
    // The refused attempt did not remove the observer, so unregistering with the core's own
    // address still succeeds.
    ASSERT_EQ(core.getModelAddress(address, "Master/Level"), 0);
    EXPECT_EQ(core.unregisterObserver(&master, address), 0);
    // The value differs from the 300 written before, so a change is marked; the count stays at 1
    // because the observer is gone.
    write("Master/Level", 0, 301);
    EXPECT_EQ(core.notify(Console::kSubscriber), 0);
    EXPECT_EQ(master.calls.size(), 1u);

    // The address was valid until now. After finalize the core has no tree to register on.
    EXPECT_EQ(core.finalize(), 0);
    EXPECT_EQ(core.registerObserver(&other, address), (kerr_t)0x80000000);
}

// With the last argument false the marks are left standing, so one write is reported again at each
// notify.
TEST_F(ModelCoreTest, WithoutTheChangeOptionMarksStay) {
    ModelCore core;
    ASSERT_EQ(core.initialize("Mixing", &m_Console.collection, mmsfunctest::kMixing, kMixingRoot, false), 0);
    Observer fader("fader");
    MMSAddress address;
    ASSERT_EQ(core.getModelAddress(address, "InputChannel/Fader/Level"), 0);
    ASSERT_EQ(core.registerObserver(&fader, address), 0);
    write("InputChannel/Fader/Level", 7, 5);
    EXPECT_EQ(core.notify(Console::kSubscriber), 0);
    EXPECT_EQ(core.notify(Console::kSubscriber), 0);
    EXPECT_EQ(fader.calls, (std::vector<std::string>(2, "fader InputChannel/Fader/Level:7:0:0")));

    ModelCore missing;
    // A null name makes initialize fail. The core then still gives an empty name instead of null,
    // and notify returns an error.
    EXPECT_EQ(missing.initialize(nullptr, &m_Console.collection, 1, "Processing", true), (kerr_t)0x80000000);
    EXPECT_STREQ(missing.name(), "");
    EXPECT_EQ(missing.notify(Console::kSubscriber), (kerr_t)0x80000000);
}

TEST_F(ModelCoreTest, TextAddresses) {
    ModelCore mixingCore, staticCore;
    ASSERT_NO_FATAL_FAILURE(initCores(mixingCore, staticCore));
    // Each row runs one text through getModelAddress. A level without ":" stays open, ":" with
    // nothing after it means 0, and ":x5" after a name is read as 5.
    struct Case {
        ModelCore* core;
        const char* text;
        kerr_t result;
        const char* path;  // null: unbound
        std::vector<unsigned int> indices;
    } cases[] = {
        {&staticCore, "/Preference:0/HomeKey:0/Mode:0", 0, "Preference/HomeKey/Mode", {0, 0, 0}},
        {&staticCore, "Preference/HomeKey:1/Mode:2", 0, "Preference/HomeKey/Mode", {ANY, 1, 2}},
        {&mixingCore, "InputChannel/Patch/Source", 0, "InputChannel/Patch/Source", {ANY, ANY, ANY}},
        {&mixingCore, "InputChannel:x5/Fader/Level", 0, "InputChannel/Fader/Level", {5, ANY, ANY}},
        {&mixingCore, "InputChannel:3", 0, "InputChannel", {3}},
        {&mixingCore, "InputChannel:/Patch", 0, "InputChannel/Patch", {0, ANY}},
        // A doubled "/" adds an every-index entry that the store does not count as a level.
        {&mixingCore, "//InputChannel:1//Patch", 0, "InputChannel/Patch", {1, ANY}},
        // ":" opens no index before a name: ":x5" is a node name, and there is none.
        {&mixingCore, ":x5", (kerr_t)0x80000000, nullptr, {}},
        {&mixingCore, "Nothing:1", (kerr_t)0x80000000, nullptr, {}},
        // Indices out of range are refused; the address keeps what it could take.
        {&mixingCore, "InputChannel:8/Patch:0", (kerr_t)0x80000000, "InputChannel/Patch", {0, 0}},
        {&mixingCore, "InputChannel:4294967295/Patch", (kerr_t)0x80000000, "InputChannel/Patch", {0, ANY}},
        {&mixingCore, "InputChannel:99999999999/Patch", (kerr_t)0x80000000, "InputChannel/Patch", {0, ANY}},
    };
    for (const Case& c : cases) {
        // The address starts out bound to Master, so an unbound result shows that the call cleared
        // it and did not just leave it alone.
        MMSAddress address(mixing(), kMixingRoot, "Master");
        EXPECT_EQ(c.core->getModelAddress(address, c.text), c.result) << c.text;
        if (c.path == nullptr) {
            EXPECT_EQ(address.levelNum(), 0u) << c.text;
            continue;
        }
        EXPECT_EQ(address.root(), c.core->root()) << c.text;
        EXPECT_EQ(pathOf(address), c.path) << c.text;
        // A refused index leaves 0 at its level while the rest is still applied:
        // "InputChannel:8/Patch:0" fails and gives {0, 0}, the overlong number gives {0, ANY}.
        EXPECT_EQ(indicesOf(address), c.indices) << c.text;
    }
    MMSAddress address(mixing(), kMixingRoot, "Master");
    // Null text fails as well, but not before the old binding has been dropped.
    EXPECT_EQ(mixingCore.getModelAddress(address, nullptr), (kerr_t)0x80000000);
    EXPECT_EQ(address.field(), nullptr);  // cleared first
}

// --------------------------------------------------------- core collection

TEST_F(ModelCoreTest, CollectionDispatchesByTheFirstElement) {
    // The collection looks up the core by the first element of the text and hands it the rest;
    // addresses that come back carry no trace of the collection.
    ModelCore mixingCore, staticCore;
    ASSERT_NO_FATAL_FAILURE(initCores(mixingCore, staticCore));
    ModelCoreCollection cores;
    ASSERT_EQ(cores.initialize("GUI"), 0);
    EXPECT_STREQ(cores.name(), "GUI");
    ASSERT_EQ(cores.addModelCore("StaticSetup", &staticCore), 0);
    ASSERT_EQ(cores.addModelCore("Mixing", &mixingCore), 0);
    const unsigned int breaks = m_Log.breaks();
    // The name is already taken, so the second core is refused with one debug break. "Mixing"
    // still leads to the first core, as the lookups below rely on.
    EXPECT_EQ(cores.addModelCore("Mixing", &staticCore), (kerr_t)0x80000000);
    EXPECT_EQ(m_Log.breaks(), breaks + 1);

    MMSAddress address;
    // "StaticSetup" selects the core, and "/Preference:0/HomeKey:1/Mode:2" is resolved inside it,
    // giving 0, 1, 2.
    ASSERT_EQ(cores.getModelAddress(address, "/StaticSetup/Preference:0/HomeKey:1/Mode:2"), 0);
    EXPECT_EQ(address.root(), kStaticRoot);
    EXPECT_EQ(indicesOf(address), (std::vector<unsigned int>{0, 1, 2}));
    // A core name alone, text without any element, and an unknown core name are all refused.
    for (const char* text : {"/StaticSetup", "", "///", "/Fading/Level", "Mixing"})
        EXPECT_EQ(cores.getModelAddress(address, text), (kerr_t)0x80000000) << text;
    EXPECT_EQ(cores.getModelAddress(address, nullptr), (kerr_t)0x80000000);

    // Observers go to the core that owns the address; notify reaches every core.
    Observer mode("mode"), level("level");
    ASSERT_EQ(cores.getModelAddress(address, "StaticSetup/Preference/HomeKey/Mode"), 0);
    ASSERT_EQ(cores.registerObserver(&mode, address), 0);
    MMSAddress master;
    ASSERT_EQ(cores.getModelAddress(master, "/Mixing/Master/Level"), 0);
    ASSERT_EQ(cores.registerObserver(&level, master), 0);
    EXPECT_EQ(cores.registerObserver(nullptr, master), (kerr_t)0x80000000);
    // The text of the root matches, but the literal is not the array the core was given, so no
    // core owns the address.
    EXPECT_EQ(cores.registerObserver(&level, MMSAddress(mixing(), "Mixing", "Master/Level")), (kerr_t)0x80000000);

    write("Master/Level", 0, 12);
    // The change is written through a copy, so that address keeps its open indices.
    MMSAddress modeAt(address);
    // The parameter has three levels, which take 0, 1 and 2, as the report below shows.
    modeAt.setChVector(0, 1, 2, 0, 0);
    ASSERT_EQ(modeAt.setValue(KVariant(3), 0, 0, 0, 0, Console::kWriter), 0);
    EXPECT_EQ(cores.notify(Console::kSubscriber), 0);
    EXPECT_EQ(mode.calls, (std::vector<std::string>{"mode Preference/HomeKey/Mode:0:1:2"}));
    EXPECT_EQ(level.calls, (std::vector<std::string>{"level Master/Level:0:0"}));

    EXPECT_EQ(cores.unregisterObserver(&level, master), 0);
    // The repeat fails because the first call already took the registration away.
    EXPECT_EQ(cores.unregisterObserver(&level, master), (kerr_t)0x80000000);
    EXPECT_EQ(cores.removeModelCore("Mixing"), 0);
    EXPECT_EQ(cores.removeModelCore("Mixing"), (kerr_t)0x80000000);
    // The collection no longer knows the name, so the text cannot be resolved through it.
    EXPECT_EQ(cores.getModelAddress(master, "/Mixing/Master/Level"), (kerr_t)0x80000000);
    // The removed core itself is untouched.
    EXPECT_EQ(mixingCore.getModelAddress(master, "/Master/Level"), 0);

    ModelCore broken;
    (void)broken.initialize("Broken", &m_Console.collection, 1, "Processing", true);
    // The core is accepted without regard to its state; the trouble shows only when it is
    // notified.
    ASSERT_EQ(cores.addModelCore("Broken", &broken), 0);
    // An error from a single core is passed on as the result of the whole notify.
    EXPECT_EQ(cores.notify(Console::kSubscriber), (kerr_t)0x80000000);
}

}  // namespace
