// The link framework over a fixture field, attached to the broker's root so
// that the facades consult it.
#include <gtest/gtest.h>
#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/SearchTree.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/tests/mmsfunc_test_util.h"
#include "ParameterLink/LinkFramework.h"
#include "devctrl/IFacade.h"
#include "devctrl/MMSInstanceBroker.h"

using namespace ParameterProc;

namespace {

// The same value as ILinkFramework::NOT_LINKED.
constexpr kerr_t kNotLinked = 4;
constexpr kerr_t kFieldChanged = 0x100;  // the field's answer to a write that changed the value
// The id given both to the fixture's facade and to its direct reads of the field.
constexpr unsigned int kId = 0x80000000u;

// A link on "Channel/Level" (and optionally "Channel/Pan") that answers as
// told and logs its calls under its name.
class TestLink : public LinkBase {
public:
    TestLink(std::string name, std::vector<std::string>* log, kerr_t answer, bool withPan = false)
        : m_Name(std::move(name)), m_Log(log), m_Answer(answer) {
        // Without a unit the trigger belongs to the framework's own unit, and without a root it
        // accepts whichever root the access names.
        m_Triggers.push_back({nullptr, "Links", nullptr, "Channel/Level", 0});
        // An empty unit in place of null, and a root that is set: this covers the other spelling
        // of "no unit" and the trigger number 1.
        if (withPan) m_Triggers.push_back({"", "Links", "Links", "Channel/Pan", 0});
        m_Targets.push_back({nullptr, "Links", nullptr, "Channel/Pan", 0});
        // Five words per trigger, the stride reported below, so two triggers take 10. The filler
        // makes a word that preparation left unwritten stand out from the node numbers.
        m_Words.assign(m_Triggers.size() * 5, 0xEE);
        // Zero levels until the framework has resolved the trigger texts; triggerWords returns an
        // empty vector up to then.
        m_Levels.assign(m_Triggers.size(), 0);
    }

    kerr_t triggerNum(unsigned int* count) const override {
        *count = (unsigned int)m_Triggers.size();
        return 0;
    }
    kerr_t targetNum(unsigned int* count) const override {
        *count = (unsigned int)m_Targets.size();
        return 0;
    }
    const LinkRecord* triggerTable() const override { return m_Triggers.data(); }
    const LinkRecord* targetTable() const override { return m_Targets.data(); }
    kerr_t triggerAddress(const unsigned int** words, unsigned int* count, unsigned int* stride,
                          const unsigned int** levels) const override {
        *words = m_Words.data();
        *count = (unsigned int)m_Triggers.size();
        *stride = 5;
        *levels = m_Levels.data();
        return 0;
    }
    // There is one target, so an array and a single level count take the place of the vectors,
    // with the same stride of 5.
    kerr_t targetAddress(const unsigned int** words, unsigned int* count, unsigned int* stride,
                         const unsigned int** levels) const override {
        *words = m_TargetWords;
        *count = 1;
        *stride = 5;
        *levels = &m_TargetLevels;
        return 0;
    }
    // The writable twin of triggerAddress over the same vectors: what is stored through it is what
    // the const getter and triggerWords read later. The vectors keep their size after
    // construction, so the pointers stay valid as long as the link.
    kerr_t triggerAddressStore(unsigned int** words, unsigned int* count, unsigned int* stride,
                               unsigned int** levels) override {
        *words = m_Words.data();
        *count = (unsigned int)m_Triggers.size();
        *stride = 5;
        *levels = m_Levels.data();
        return 0;
    }
    kerr_t targetAddressStore(unsigned int** words, unsigned int* count, unsigned int* stride,
                              unsigned int** levels) override {
        *words = m_TargetWords;
        *count = 1;
        *stride = 5;
        *levels = &m_TargetLevels;
        return 0;
    }

    kerr_t setPrm(const KVariant& value, unsigned int trigger, const unsigned int* index, unsigned int levels,
                  unsigned char, unsigned char, unsigned short, unsigned char, unsigned int,
                  const MMS::ISetChecker*) override {
        // The number is the position in the trigger table: an access to Level logs "a:set0", one
        // to Pan "a:set1".
        m_Log->push_back(m_Name + ":set" + std::to_string(trigger));
        lastValue = value;
        // Runs inside the dispatch, before the answer is returned, so a case can act as a link
        // that redirects the write.
        if (onSet) onSet(index, levels);
        return m_Answer;
    }
    kerr_t getPrm(KVariant* value, unsigned char*, unsigned int trigger, const unsigned int*, unsigned int,
                  unsigned char, unsigned int) override {
        m_Log->push_back(m_Name + ":get" + std::to_string(trigger));
        // The value is written only together with an answer of 0; with another answer the caller's
        // variant stays as it was.
        if (m_Answer == 0) *value = KVariant(77);
        return m_Answer;
    }
    kerr_t getMinMax(KVariant* value, bool maximum, unsigned int) override {
        m_Log->push_back(m_Name + (maximum ? ":max" : ":min"));
        // Two different numbers, so that a mixed-up maximum flag would show in the result.
        if (m_Answer == 0) *value = KVariant(maximum ? 50 : 5);
        return m_Answer;
    }

    std::vector<unsigned int> triggerWords(unsigned int i) const {
        // Row i starts at word 5 * i and only its resolved levels count: trigger 1 with two levels
        // gives words 5 and 6.
        return std::vector<unsigned int>(m_Words.begin() + i * 5, m_Words.begin() + i * 5 + m_Levels[i]);
    }
    unsigned int targetLevels() const { return m_TargetLevels; }

    KVariant lastValue;
    std::function<void(const unsigned int*, unsigned int)> onSet;

private:
    std::string m_Name;
    // Not owned. The log must exist for as long as the link is called.
    std::vector<std::string>* m_Log;
    kerr_t m_Answer;
    std::vector<LinkRecord> m_Triggers;
    std::vector<LinkRecord> m_Targets;
    std::vector<unsigned int> m_Words;
    std::vector<unsigned int> m_Levels;
    unsigned int m_TargetWords[5] = {};
    unsigned int m_TargetLevels = 0;
};

// A framework whose links come from a list of makers (null makers give no link).
class TestFramework : public LinkFramework {
public:
    // Terminates while this class's overrides still exist; once the base destructor runs, virtual
    // calls no longer reach them. The status is dropped because a destructor cannot report it.
    ~TestFramework() override { (void)terminate(); }
    unsigned int getLinkNum() const override { return (unsigned int)makers.size(); }
    // An empty std::function tests false and gives null. The index is not checked here, so it has
    // to stay below getLinkNum. Each call runs the maker again and so makes a new link.
    LinkBase* factory(unsigned int i) const override { return makers[i] ? makers[i]() : nullptr; }
    std::vector<std::function<LinkBase*()>> makers;
};

// Builds a field from the XML fixture, registers it with the broker as "Links" and looks up the
// two addresses the cases use. The framework stays unattached at first, so that a case can add its
// links before attach makes them.
class LinkTest : public ::testing::Test {
protected:
    // First: the members make their semaphores in the case's own OS wrapper.
    mmsfunctest::OsWrapper m_OsWrapper;
    LinkTest() {
        field.reset(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
        static const char kDir[] = RV8_TEST_DATA_DIR "/fixtures";
        static const char kFile[] = "mms_Links.xml";
        // The build has a fixed sequence: start, parse the XML into the field, link, finish. The
        // search tree and the broker follow because they are given the finished field.
        EXPECT_EQ(field->startBuild(), 0);
        EXPECT_EQ(MMS::XmlParser::Parse(field.get(), "Links", 24, "Links", 24, kDir, sizeof kDir, kFile, sizeof kFile,
                                        MMS::BUILD_OPTION_NONE),
                  0);
        EXPECT_EQ(field->linkBuild(1), 0);
        EXPECT_EQ(field->finishBuild(1), 0);
        EXPECT_EQ(tree.initialize(field.get()), 0);
        EXPECT_EQ(broker.initialize(mutex, nullptr), 0);
        EXPECT_EQ(broker.registerMmsInstance(field.get(), "Links", DeviceControl::MMSInstanceBroker::PERMISSION_ALL, 0),
                  0);
        unsigned int levels = 0;
        // The node numbers go to level and pan, whose room of 5 is passed along. The last argument
        // is the text's size with its NUL: 13 + 1 for "Channel/Level" and 11 + 1 for
        // "Channel/Pan".
        EXPECT_EQ(field->cnvStrToFastAddr(level, &levels, 5, "Links", "Channel/Level", 14), 0);
        EXPECT_EQ(field->cnvStrToFastAddr(pan, &levels, 5, "Links", "Channel/Pan", 12), 0);
    }
    ~LinkTest() override {
        // The facade goes first because it carries the framework, which is detached next. It is
        // null in cases that never attached.
        if (facade != nullptr) EXPECT_EQ(broker.releaseFacade(&facade, "Links"), 0);
        // The result is ignored, since a case may end without having assigned the framework.
        ParameterProc::ILinkFramework* removed = nullptr;
        (void)broker.removeLinkFramework(&removed, nullptr);
        // What comes back here is not deleted: the unique_ptr still owns the field.
        MMS::IField* handed = nullptr;
        EXPECT_EQ(broker.unregisterMmsInstance(&handed, "Links"), 0);
    }

    // Makes no link yet, hence the null result: the maker runs inside prepareLink, and the link is
    // then found in links, in the order of making.
    TestLink* add(const char* name, kerr_t answer, bool withPan = false) {
        // The pointer name is captured, not its text, so it must stay valid until the last
        // prepareLink, as a literal does.
        framework.makers.push_back([this, name, answer, withPan] {
            TestLink* link = new TestLink(name, &log, answer, withPan);
            links.push_back(link);
            return link;
        });
        return nullptr;
    }
    // Prepares the framework and attaches it; facades made afterwards carry it.
    void attach() {
        // The field is listed before the links are made, because their trigger texts are resolved
        // against the listed fields. A failed assertion leaves only this helper, and the case
        // itself goes on.
        ASSERT_EQ(framework.setup(nullptr, "Links", field.get(), &tree), 0);
        // "Editor" becomes the framework's own unit, which the entries and triggers express as no
        // unit.
        ASSERT_EQ(framework.prepareLink("Editor"), 0);
        ASSERT_EQ(broker.assignLinkFramework(&framework, nullptr), 0);
        ASSERT_EQ(broker.getFacade(&facade, "Links", false, 0, 0, kId), 0);
    }
    // Reads the field directly, past the facade and the links, and so shows what is really stored.
    // Without fast it reads Level; the default is channel 1, index {1, 0}.
    int stored(unsigned int channel = 1, const unsigned int* fast = nullptr) {
        KVariant v;
        const unsigned int index[2] = {channel, 0};
        EXPECT_EQ(field->getPrmFast(&v, nullptr, "Links", fast ? fast : level, index, 2, 0, kId), 0);
        return v.toInt32();
    }
    // Writes through the facade, so the links get the first chance. The result is a link's answer
    // or, when none took the write, the field's.
    kerr_t write(int value, unsigned int channel = 1, const unsigned int* fast = nullptr) {
        const unsigned int index[2] = {channel, 0};
        return facade->setPrmFast(KVariant(value), "Links", fast ? fast : level, index, 2, 0, 1, 0, 0, nullptr);
    }

    // Members are destroyed from the bottom up: the framework goes before the broker, the tree and
    // the field, so its terminate still finds the nodes on which links were registered.
    DeviceControl::MMSMutex mutex;
    std::unique_ptr<MMS::Field> field;
    MMS::SearchTree tree;
    DeviceControl::MMSInstanceBroker broker;
    TestFramework framework;
    DeviceControl::IFacade* facade = nullptr;
    std::vector<std::string> log;
    std::vector<TestLink*> links;
    unsigned int level[5] = {};
    unsigned int pan[5] = {};
};

}  // namespace

TEST_F(LinkTest, AnsweringLinkServesTheFacade) {
    add("a", 0);
    attach();
    ASSERT_EQ(links.size(), 1u);
    // The trigger and target texts became node numbers.
    EXPECT_EQ(links[0]->triggerWords(0), std::vector<unsigned int>(level, level + 2));
    // Two levels, "Channel" and below it "Pan".
    EXPECT_EQ(links[0]->targetLevels(), 2u);

    // The link takes the write; the field stays as it was.
    EXPECT_EQ(write(42), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:set0"}));
    EXPECT_EQ(links[0]->lastValue.toInt32(), 42);
    // 10 is what channel 1 holds from the fixture: an answer of 0 ends the access, and the field
    // never sees the 42.
    EXPECT_EQ(stored(), 10);

    // A link that writes the field itself (with other indices) is seen there.
    links[0]->onSet = [this](const unsigned int* index, unsigned int levels) {
        ASSERT_EQ(levels, 2u);
        EXPECT_EQ(index[0], 1u);
        const unsigned int other[2] = {2, 0};
        // This goes to the field and not to the facade, so it does not come back to the link.
        // Channel 2 takes the 64 and answers that it changed, while the outer write still returns
        // the link's 0.
        EXPECT_EQ(field->setPrmFast(KVariant(64), "Links", level, other, 2, 0, 0, 0, 0, 0, nullptr), kFieldChanged);
    };
    EXPECT_EQ(write(43), 0);
    EXPECT_EQ(stored(1), 10);
    EXPECT_EQ(stored(2), 64);

    KVariant v;
    const unsigned int index[2] = {1, 0};
    EXPECT_EQ(facade->getPrmFast(&v, nullptr, "Links", level, index, 2, 0), 0);
    // The link's 77, although the field holds 10 at this address.
    EXPECT_EQ(v.toInt32(), 77);
    EXPECT_EQ(facade->getPrmMinFast(&v, "Links", level, 2), 0);
    EXPECT_EQ(v.toInt32(), 5);
    EXPECT_EQ(facade->getPrmMaxFast(&v, "Links", level, 2), 0);
    EXPECT_EQ(v.toInt32(), 50);

    // Another parameter is not linked: the field serves it.
    log.clear();
    // Pan is the link's target but not one of its triggers here, and being a target does not draw
    // accesses to the link.
    EXPECT_EQ(write(-5, 1, pan), kFieldChanged);
    EXPECT_EQ(stored(1, pan), -5);
    EXPECT_TRUE(log.empty());
}

TEST_F(LinkTest, EveryLinkOnATriggerRunsInOrder) {
    add("refuses", (kerr_t)0x80000001);
    add("takes", 0);
    add("passes", kNotLinked);
    attach();
    EXPECT_EQ(write(30), 0);
    // Neither the error nor the answer of 0 ends the walk. One 0 among an error and a "not linked"
    // is enough for the whole write to count as handled.
    EXPECT_EQ(log, (std::vector<std::string>{"refuses:set0", "takes:set0", "passes:set0"}));
    EXPECT_EQ(stored(), 10);
}

TEST_F(LinkTest, UnansweredAccessFallsBackToTheField) {
    add("refuses", (kerr_t)0x80000001);
    add("passes", kNotLinked);
    attach();
    // No link took the write, so the facade hands it to the field, which reports the change from
    // 10 to 30.
    EXPECT_EQ(write(30), kFieldChanged);
    EXPECT_EQ(log, (std::vector<std::string>{"refuses:set0", "passes:set0"}));
    EXPECT_EQ(stored(), 30);
    KVariant v;
    const unsigned int index[2] = {1, 0};
    // Asked directly, the framework answers "not linked" and does not pass on the first link's
    // error.
    EXPECT_EQ(framework.getPrmFast(&v, nullptr, "", "Links", "Links", level, index, 2, 0, kId), kNotLinked);
}

TEST_F(LinkTest, DispatchFindsEntriesByUnit) {
    add("a", 0);
    attach();
    KVariant v;
    const unsigned int index[2] = {0, 0};
    // The own unit is the entries' "no unit"; another unit has no entry.
    EXPECT_EQ(framework.getPrmFast(&v, nullptr, "Editor", "Links", nullptr, level, index, 2, 0, kId), 0);
    EXPECT_EQ(framework.getPrmFast(&v, nullptr, "Console", "Links", nullptr, level, index, 2, 0, kId), kNotLinked);
    // No field is listed under "Other", which counts as not linked; a missing field name or
    // address, below, is an error instead.
    EXPECT_EQ(framework.getPrmFast(&v, nullptr, nullptr, "Other", nullptr, level, index, 2, 0, kId), kNotLinked);
    EXPECT_EQ(framework.getPrmFast(&v, nullptr, nullptr, nullptr, nullptr, level, index, 2, 0, kId),
              (kerr_t)0x80000001);
    EXPECT_EQ(framework.getPrmFast(&v, nullptr, nullptr, "Links", nullptr, nullptr, index, 2, 0, kId),
              (kerr_t)0x80000001);
    // A collection node carries no list.
    EXPECT_EQ(framework.getPrmMinFast(&v, nullptr, "Links", nullptr, level, 1), kNotLinked);
    EXPECT_STREQ(framework.actualUnitName("Editor"), nullptr);
    EXPECT_STREQ(framework.actualUnitName("Console"), "Console");
    EXPECT_EQ(framework.getField(nullptr, "Links"), field.get());
    // The field was listed without a unit, so a foreign unit does not find it.
    EXPECT_EQ(framework.getField("Console", "Links"), nullptr);
}

TEST(LinkFramework, WithoutFieldEntriesNothingIsLinked) {
    TestFramework framework;
    std::vector<std::string> log;
    framework.makers.push_back([&log] { return new TestLink("a", &log, 0); });
    // No field was listed, so the trigger text cannot be resolved. Preparation still succeeds and
    // keeps the link.
    ASSERT_EQ(framework.prepareLink("Editor"), 0);
    EXPECT_EQ(framework.linkCount(), 1u);  // made, registered nowhere
    const unsigned int fast[2] = {0, 0}, index[2] = {0, 0};
    KVariant v;
    EXPECT_EQ(framework.setPrmFast(KVariant(1), nullptr, "Links", nullptr, fast, index, 2, 0, 1, 0, 0, kId, nullptr),
              kNotLinked);
    EXPECT_EQ(framework.getPrmFast(&v, nullptr, nullptr, "Links", nullptr, fast, index, 2, 0, kId), kNotLinked);
    EXPECT_EQ(framework.getPrmMaxFast(&v, nullptr, "Links", nullptr, fast, 2), kNotLinked);
    EXPECT_TRUE(log.empty());
}

TEST_F(LinkTest, PreparingAndTerminating) {
    add("a", 0, true);
    add("b", 0);
    attach();
    // A second preparation is refused while links exist, and the two links stay as they were.
    EXPECT_EQ(framework.prepareLink("Editor"), (kerr_t)0x80000003);
    EXPECT_EQ(framework.linkCount(), 2u);

    // The second trigger of "a" (Pan, with a root and an empty unit) is hung too.
    EXPECT_EQ(write(3, 0, pan), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:set1"}));
    EXPECT_EQ(stored(0, pan), 0);

    // The facade is released first, because terminate may run only while no facade carries the
    // framework.
    ASSERT_EQ(broker.releaseFacade(&facade, "Links"), 0);
    EXPECT_EQ(framework.terminate(), 0);
    EXPECT_EQ(framework.linkCount(), 0u);
    void* pointer = nullptr;
    unsigned char kind = 0;
    unsigned int path[5] = {}, levels = 0;
    // The tree is asked for anything left under "Links" and answers with an error: terminate has
    // taken the lists of links away again.
    EXPECT_EQ(tree.search(&pointer, &kind, path, &levels, 5, "Links", nullptr, 0), (kerr_t)0x80000007);
    KVariant v;
    const unsigned int index[2] = {0, 0};
    EXPECT_EQ(framework.getPrmFast(&v, nullptr, nullptr, "Links", nullptr, level, index, 2, 0, kId), kNotLinked);

    // After terminate the table is built anew.
    links.clear();
    log.clear();
    // No new setup is needed: the listed fields outlast terminate, and only the links are made
    // again.
    ASSERT_EQ(framework.prepareLink("Editor"), 0);
    EXPECT_EQ(links.size(), 2u);
    EXPECT_EQ(framework.getPrmFast(&v, nullptr, nullptr, "Links", nullptr, level, index, 2, 0, kId), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:get0", "b:get0"}));
}

TEST_F(LinkTest, FactoryWithoutSecondLink) {
    add("a", 0);
    // Becomes an empty std::function, so the factory gives null for index 1.
    framework.makers.push_back(nullptr);
    add("c", 0);
    // attach is not used here, because it asserts that prepareLink succeeds.
    ASSERT_EQ(framework.setup(nullptr, "Links", field.get(), &tree), 0);
    EXPECT_EQ(framework.prepareLink("Editor"), (kerr_t)0x80000002);
    // Preparation stops at the gap: "c" at index 2 is never made.
    EXPECT_EQ(links.size(), 1u);
    EXPECT_NE(framework.link(0), nullptr);
    EXPECT_EQ(framework.link(1), nullptr);
    EXPECT_EQ(framework.link(2), nullptr);
    KVariant v;
    const unsigned int index[2] = {0, 0};
    // The failure is not rolled back; "a", registered before the gap, still answers.
    EXPECT_EQ(framework.getPrmFast(&v, nullptr, nullptr, "Links", nullptr, level, index, 2, 0, kId), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:get0"}));
}

TEST_F(LinkTest, LinkBaseChecks) {
    add("a", 0);
    attach();
    LinkBase& link = *links[0];
    const unsigned int index[2] = {0, 0};
    // With two levels the index is required, so null is refused as an argument error.
    EXPECT_EQ(link.setPrmFast(KVariant(1), nullptr, "Links", nullptr, level, nullptr, 2, 0, 1, 0, 0, kId, nullptr),
              (kerr_t)0x80000001);
    // Level count 0 searches a trigger without levels: there is none.
    EXPECT_EQ(link.setPrmFast(KVariant(1), nullptr, "Links", nullptr, nullptr, nullptr, 0, 0, 1, 0, 0, kId, nullptr),
              (kerr_t)0x80000004);
    EXPECT_EQ(link.setPrmFast(KVariant(1), nullptr, "Links", nullptr, level, index, 2, 0, 1, 0, 0, kId, nullptr), 0);
    // The trigger has no unit and this one is not the framework's own, so no trigger matches.
    EXPECT_EQ(link.setPrmFast(KVariant(1), "Console", "Links", nullptr, level, index, 2, 0, 1, 0, 0, kId, nullptr),
              (kerr_t)0x80000004);
    EXPECT_EQ(link.setPrmFast(KVariant(1), nullptr, "Links", "Other", level, index, 2, 0, 1, 0, 0, kId, nullptr),
              0);  // the trigger has no root: any root matches
    // Pan is not a trigger of this link, so the failed search is what gets reported and not the
    // null value.
    EXPECT_EQ(link.getPrmMinMaxFast(nullptr, true, nullptr, "Links", nullptr, pan, 2), (kerr_t)0x80000004);

    unsigned int count = 0;
    EXPECT_EQ(link.getTriggerPrmNum(&count), 0);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(link.getTriggerPrmNum(nullptr), (kerr_t)0x80000001);
    const char* text = "unset";
    // The table has one trigger, so index 1 is already out of range.
    EXPECT_EQ(link.getTriggerUnitName(&text, 1), (kerr_t)0x80000001);
    EXPECT_EQ(link.getTriggerFieldName(&text, 0), 0);
    EXPECT_STREQ(text, "Links");
    // The selector decides which text of a record getTriggerName returns; this one picks the
    // address text.
    struct Address : LinkBase::IStringSelector {
        const char* select(const LinkRecord& r) const override { return r.address; }
    } address;
    EXPECT_EQ(link.getTriggerName(&text, 0, address), 0);
    EXPECT_STREQ(text, "Channel/Level");
    const unsigned int* words = nullptr;
    unsigned int levels = 0;
    EXPECT_EQ(link.getTriggerAddrVector(&words, &levels, 0), 0);
    EXPECT_EQ(levels, 2u);
    EXPECT_EQ(link.getTriggerAddrVector(&words, &levels, 1), (kerr_t)0x80000001);

    // With size 0 nothing is compared, so even different names count as equal.
    EXPECT_EQ(LinkBase::cmpUnitName("A", "B", 0), 0);
    // A missing name against a real one gives 1, while two real names that differ give 2 further
    // down. Null and empty are the same.
    EXPECT_EQ(LinkBase::cmpUnitName(nullptr, "B", 24), 1);
    EXPECT_EQ(LinkBase::cmpUnitName(nullptr, "", 24), 0);
    EXPECT_EQ(LinkBase::cmpUnitName("", nullptr, 24), 0);
    EXPECT_EQ(LinkBase::cmpUnitName("Abc", "Abd", 3), 0);  // two characters compared
    EXPECT_EQ(LinkBase::cmpUnitName("Abc", "Abd", 4), 2);

    // Never handed to a framework, so it knows no field and gives "Editor" back as it is, where a
    // framework would turn its own unit into null.
    TestLink loose("loose", &log, 0);
    EXPECT_EQ(loose.initialize(nullptr), (kerr_t)0x80000001);
    EXPECT_EQ(loose.field(nullptr, "Links"), nullptr);
    EXPECT_STREQ(loose.actualUnitName("Editor"), "Editor");
    EXPECT_EQ(framework.regist(nullptr), (kerr_t)0x80000001);
}

TEST(FieldList, EntriesByUnitAndName) {
    FieldList list;
    MMS::SearchTree tree;
    // A made-up address: the list only stores and returns the pointer, so nothing in this case may
    // call through it.
    MMS::IField* field = reinterpret_cast<MMS::IField*>(0x1000);
    EXPECT_EQ(list.setup(nullptr, "Mixing", field, &tree), 0);
    EXPECT_EQ(list.setup(nullptr, "Mixing", field, &tree), (kerr_t)0x80000006);
    EXPECT_EQ(list.setup("", "Mixing", field, &tree), (kerr_t)0x80000006);  // empty is no unit
    // The key is the pair of unit and name, so the same name is accepted under another unit.
    EXPECT_EQ(list.setup("Console", "Mixing", field, &tree), 0);
    // 26 letters do not fit. The entry is still added with the first 23 and a NUL, and the status
    // 5 tells of the cut; later searches must use the shortened name.
    EXPECT_EQ(list.setup("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Mixing", field, &tree), 5);
    EXPECT_EQ(list.setup(nullptr, nullptr, field, &tree), (kerr_t)0x80000001);
    EXPECT_EQ(list.setup(nullptr, "Setup", nullptr, &tree), (kerr_t)0x80000001);
    EXPECT_EQ(list.setup(nullptr, "Setup", field, nullptr), (kerr_t)0x80000001);
    // The refused calls, duplicates and null arguments, have added nothing.
    EXPECT_EQ(list.itemNum(), 3u);
    EXPECT_STREQ(list.search(2)->unit, "ABCDEFGHIJKLMNOPQRSTUVW");
    EXPECT_EQ(list.search("ABCDEFGHIJKLMNOPQRSTUVW", "Mixing"), list.search(2));
    EXPECT_EQ(list.search("Console", "Mixing"), list.search(1));
    EXPECT_EQ(list.search(nullptr, "Mixing"), list.search(0u));
    EXPECT_EQ(list.search("Other", "Mixing"), nullptr);
    EXPECT_EQ(list.search(nullptr, nullptr), nullptr);
    EXPECT_EQ(list.field(nullptr, "Mixing"), field);
    EXPECT_EQ(list.searcher("Console", "Mixing"), &tree);
    // Positions run from 0 to 2, so 3 is one past the end.
    EXPECT_EQ(list.search(3), nullptr);
    EXPECT_EQ(list.field(3), nullptr);
}
